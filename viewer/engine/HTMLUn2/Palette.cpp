/*
 * Works out, once per process, the screen depth class and, only on an 8-bit screen, a shared
 * palette for decoding. That palette starts from the system colours, then adds a 6x6x6 colour cube
 * and a grey ramp after the first ten entries.
 */
#include "HTMLUn2/Palette.h"

#include <memory>

#include "platform/draw/Screen.h"

namespace {

// Six levels per channel give 216 cube colours.
constexpr std::array<std::uint8_t, 6> kCubeLevels = {55, 115, 165, 205, 235, 255};

struct ImageModule {
    std::uint8_t ScreenDepth = 24;
    std::uint8_t DecodeOption = 1;
    std::unique_ptr<PaletteTable> SharedPalette;
    const PaletteTable* DllPalette = nullptr;
};

ImageModule StartUp() {
    ImageModule module;
    module.ScreenDepth = ScreenDepthClass(platform::ScreenBitsPerPixel());
    // Only an 8-bit screen gets a palette; on any other screen DllPalette stays null.
    if (module.ScreenDepth == 8) {
        module.SharedPalette = std::make_unique<PaletteTable>(MakeSharedPalette(SystemPalette()));
        module.DllPalette = module.SharedPalette.get();
    }
    return module;
}

ImageModule& Module() {
    // Built on the first call, so the screen depth is read only once.
    static ImageModule module = StartUp();
    return module;
}

PaletteEntry Entry(int red, int green, int blue) {
    return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
            static_cast<std::uint8_t>(blue), 0};
}

}  // namespace

// 15 bits per pixel counts as 8, 16 and above as 24, and 4 and below as 4.
std::uint8_t ScreenDepthClass(int bitsPerPixel) {
    if (bitsPerPixel <= 4) return 4;
    if (bitsPerPixel >= 16) return 24;
    return 8;
}

PaletteTable SystemPalette() {
    // Entries other than the first and last ten stay zero.
    PaletteTable system{};
    const PaletteEntry low[10] = {Entry(0, 0, 0),      Entry(128, 0, 0),     Entry(0, 128, 0),
                                  Entry(128, 128, 0),  Entry(0, 0, 128),     Entry(128, 0, 128),
                                  Entry(0, 128, 128),  Entry(192, 192, 192), Entry(192, 220, 192),
                                  Entry(166, 202, 240)};
    const PaletteEntry high[10] = {Entry(255, 251, 240), Entry(160, 160, 164), Entry(128, 128, 128),
                                   Entry(255, 0, 0),     Entry(0, 255, 0),     Entry(255, 255, 0),
                                   Entry(0, 0, 255),     Entry(255, 0, 255),   Entry(0, 255, 255),
                                   Entry(255, 255, 255)};
    for (int i = 0; i < 10; ++i) {
        system[static_cast<std::size_t>(i)] = low[i];
        system[static_cast<std::size_t>(246 + i)] = high[i];
    }
    return system;
}

PaletteTable MakeSharedPalette(const PaletteTable& system) {
    PaletteTable palette = system;
    // Red varies fastest: entry 10 + 36*blue + 6*green + red by level index, so the cube fills
    // entries 10 to 225.
    std::size_t index = 10;
    for (std::uint8_t blue : kCubeLevels)
        for (std::uint8_t green : kCubeLevels)
            for (std::uint8_t red : kCubeLevels) palette[index++] = Entry(red, green, blue);
    // Twenty-four greys, 135 to 250 in steps of 5, fill entries 226 to 249.
    for (int grey = 135; grey <= 250; grey += 5) palette[index++] = Entry(grey, grey, grey);
    return palette;
}

std::uint8_t ScreenDepth() { return Module().ScreenDepth; }
std::uint8_t DecodeOption() { return Module().DecodeOption; }
const PaletteTable* SharedPalette() { return Module().SharedPalette.get(); }
const PaletteTable* DllPalette() { return Module().DllPalette; }
