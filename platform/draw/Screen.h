#pragma once
// What our drawing needs to know of the screen.

namespace platform {

// Our layouts are designed at 96 pixels per inch whatever the real screen says.
constexpr int kPixelsPerInch = 96;

// Bits per pixel of the primary screen; 24 when there is none.
int ScreenBitsPerPixel();

}  // namespace platform
