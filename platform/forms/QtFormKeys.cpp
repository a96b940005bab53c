// Qt's keys and the virtual-key codes the engine speaks of.
#include <Qt>
#include <array>
#include <utility>

#include "platform/forms/QtFormWidgets.h"

namespace platform {
namespace {

constexpr std::array<std::pair<int, int>, 16> kKeys = {{
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
}};

// Digits and letters have the same codes on both sides.
bool IsDigitOrLetter(int key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

}  // namespace

int VirtualKeyOf(int qtKey) {
    if (IsDigitOrLetter(qtKey)) return qtKey;
    for (const auto& [qt, virtualKey] : kKeys)
        if (qt == qtKey) return virtualKey;
    return 0;
}

int QtKeyOf(int virtualKey) {
    if (IsDigitOrLetter(virtualKey)) return virtualKey;
    for (const auto& [qt, code] : kKeys)
        if (code == virtualKey) return qt;
    return 0;
}

}  // namespace platform
