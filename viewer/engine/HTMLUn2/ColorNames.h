#pragma once
// Colour values of attributes (BGCOLOR, TEXT, COLOR, BORDERCOLOR): the sixteen names or a
// hexadecimal RRGGBB number.
#include <string_view>

#include "platform/draw/Color.h"

// A colour name or a hexadecimal RRGGBB value ("#" anywhere is dropped), as a TColor.
bool ParseColor(std::string_view text, platform::TColor& color);
