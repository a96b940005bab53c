#pragma once
// Colours as our documents and windows give them: 0x00BBGGRR, red in the low byte. The flag
// 0x02000000 asks GDI for the nearest palette colour; on our true-colour devices it means
// nothing and is masked off before use. System colours carry 0xFF in the high byte and the
// Windows colour index in the low byte; they follow the application palette when drawn.
#include <cstdint>

namespace platform {

using TColor = std::uint32_t;

constexpr TColor kPaletteRelative = 0x02000000;
constexpr TColor kSystemColor = 0xFF000000;

constexpr TColor RGB(int red, int green, int blue) {
    return static_cast<TColor>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int GetRValue(TColor color) { return color & 0xFF; }
constexpr int GetGValue(TColor color) { return color >> 8 & 0xFF; }
constexpr int GetBValue(TColor color) { return color >> 16 & 0xFF; }

constexpr TColor kClBlack = 0x000000, kClMaroon = 0x000080, kClGreen = 0x008000,
                 kClOlive = 0x008080, kClNavy = 0x800000, kClPurple = 0x800080, kClTeal = 0x808000,
                 kClGray = 0x808080, kClSilver = 0xC0C0C0, kClRed = 0x0000FF, kClLime = 0x00FF00,
                 kClYellow = 0x00FFFF, kClBlue = 0xFF0000, kClFuchsia = 0xFF00FF,
                 kClAqua = 0xFFFF00, kClWhite = 0xFFFFFF;

constexpr TColor kClWindow = kSystemColor | 5, kClWindowText = kSystemColor | 8,
                 kClHighlight = kSystemColor | 13, kClHighlightText = kSystemColor | 14,
                 kClBtnFace = kSystemColor | 15, kClBtnShadow = kSystemColor | 16,
                 kClGrayText = kSystemColor | 17, kClBtnText = kSystemColor | 18,
                 kClBtnHighlight = kSystemColor | 20, kCl3DDkShadow = kSystemColor | 21,
                 kCl3DLight = kSystemColor | 22, kClInfoText = kSystemColor | 23,
                 kClInfoBk = kSystemColor | 24;

// The plain 0x00BBGGRR value to draw with: system colours from the application palette
// (an unknown index gives black, as GDI does), every other colour without its flags.
TColor ColorToRGB(TColor color);

}  // namespace platform
