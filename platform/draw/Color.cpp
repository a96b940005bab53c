/*
 * Turns a colour as documents give it into a plain 0x00BBGGRR value. Ordinary colours lose their
 * flag byte. System colours are looked up in the active group of the application palette, through
 * a fixed table from colour index to palette role.
 */
#include "platform/draw/Color.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/draw/QtDraw.h"

namespace platform {
namespace {

// Only the indices used by the header's system colour constants have a role. On false, role is
// left unset and the caller must not read it.
bool ToRole(int index, QPalette::ColorRole& role) {
    switch (index) {
        case 5:
            role = QPalette::Base;
            return true;
        case 8:
            role = QPalette::Text;
            return true;
        case 13:
            role = QPalette::Highlight;
            return true;
        case 14:
            role = QPalette::HighlightedText;
            return true;
        case 15:
            role = QPalette::Button;
            return true;
        case 16:
            role = QPalette::Dark;
            return true;
        case 17:
            role = QPalette::PlaceholderText;
            return true;
        case 18:
            role = QPalette::ButtonText;
            return true;
        case 20:
            role = QPalette::Light;
            return true;
        case 21:
            role = QPalette::Shadow;
            return true;
        case 22:
            role = QPalette::Midlight;
            return true;
        case 23:
            role = QPalette::ToolTipText;
            return true;
        case 24:
            role = QPalette::ToolTipBase;
            return true;
        default:
            return false;
    }
}

}  // namespace

TColor ColorToRGB(TColor color) {
    // Any high byte other than 0xFF is a flag such as kPaletteRelative and is dropped: 0x020000FF
    // gives 0x0000FF, red.
    if ((color & 0xFF000000) != kSystemColor) return color & 0x00FFFFFF;
    QPalette::ColorRole role;
    // Only the low byte picks the role, so an index with no case, say kSystemColor | 7, gives
    // black.
    if (!ToRole(static_cast<int>(color & 0xFF), role)) return kClBlack;
    return FromQColor(QGuiApplication::palette().color(QPalette::Active, role));
}

}  // namespace platform
