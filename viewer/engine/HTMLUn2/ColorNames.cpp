/*
 * Turns an attribute's colour text into a TColor. It first matches one of the sixteen names in any
 * case, then reads the text as a hexadecimal RRGGBB number and moves its bytes into TColor's
 * order, where red is the low byte.
 */
#include "HTMLUn2/ColorNames.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "HTMLUn2/StringHelpers.h"
#include "platform/core/Numbers.h"

namespace {

const std::array<std::pair<std::string_view, platform::TColor>, 16> kColours = {{
    {"BLACK", 0x000000},
    {"MAROON", 0x000080},
    {"GREEN", 0x008000},
    {"OLIVE", 0x008080},
    {"NAVY", 0x800000},
    {"PURPLE", 0x800080},
    {"TEAL", 0x808000},
    {"GRAY", 0x808080},
    {"SILVER", 0xC0C0C0},
    {"RED", 0x0000FF},
    {"LIME", 0x00FF00},
    {"YELLOW", 0x00FFFF},
    {"BLUE", 0xFF0000},
    {"FUCHSIA", 0xFF00FF},
    {"AQUA", 0xFFFF00},
    {"WHITE", 0xFFFFFF},
}};

}  // namespace

bool ParseColor(std::string_view text, platform::TColor& color) {
    if (text.empty()) return false;
    // No name is longer than seven letters, so a text cut to ten characters still matches only
    // when it was one of the names.
    const std::string upper = UpperCase(std::string(text.substr(0, 10)));
    for (const auto& [name, value] : kColours)
        if (name == upper) {
            color = value;
            return true;
        }
    std::string hex(text);
    if (const std::size_t sharp = hex.find('#'); sharp != std::string::npos) hex.erase(sharp, 1);
    int value = 0;
    if (!platform::TryStrToInt("$" + hex, value)) return false;
    const auto bits = static_cast<std::uint32_t>(value);
    // Red and blue trade places, so "#FF8000" reads as 0xFF8000 and becomes 0x0080FF.
    color = (bits & 0xFF) << 16 | (bits & 0xFF00) | (bits & 0xFF0000) >> 16;
    return true;
}
