#pragma once
// Text measured and drawn as GDI does it: every character has a whole-pixel advance of its own,
// with no kerning and no ligatures, so that the extent of a string is the sum of its characters'
// advances and a piece drawn after another starts exactly where the first one's extent ends.
// Line breaking asks for extents in a binary search over every stretch of text, so each distinct
// font (face, pixel height, style) is measured once: its metrics and the glyph and advance of
// each of the 256 code points.
#include <QFont>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/draw/Canvas.h"

namespace platform {

struct MeasuredFont {
    QFont Font;
    QRawFont Raw;
    TextMetric Metric;
    int UnderlinePos = 0;  // below the baseline
    int StrikeOutPos = 0;  // above the baseline
    int LineWidth = 1;
    std::array<quint32, 256> Glyph{};
    std::array<bool, 256> Inked{};  // the glyph leaves a mark: spaces take room but need no drawing
    std::array<int, 256> Advance{};
    // How far the ink of any glyph reaches beyond its cell: left of the pen, right of the
    // advance, above the baseline and below it (whole pixels, rounded out).
    int InkLeft = 0, InkRight = 0, InkAbove = 0, InkBelow = 0;

    // The sum of the advances, held at the end of int.
    int Extent(std::string_view text) const;
    // All that text `width` wide, drawn at x on baseline, may mark: its cell, the ink of its
    // glyphs and its underline (held near the device, see HeldNear).
    Rect Marks(std::int64_t x, std::int64_t baseline, int width) const;
};

// The measured font of font's face, height and style; it lives as long as the application.
const MeasuredFont& Measured(const Font& font);

}  // namespace platform
