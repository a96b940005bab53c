/*
 * Default layout and painting for blocks of fixed height, plus arithmetic that clamps rather than
 * wraps on sizes taken from documents.
 */
#include "Htmlsubs/SectionBase.h"

#include <algorithm>
#include <limits>

// A fixed block keeps its own Height and reports the whole column width.
TBlockSize TSectionBase::Arrange(platform::Canvas&, const TLayoutBox& box, IndentManager&,
                                 std::int32_t firstChar) {
    Top = box.Top;
    FirstChar = firstChar;
    PaintHeight = Height;
    return {Height, box.Width};
}

std::int32_t TSectionBase::Paint(platform::Canvas&, const platform::Rect&, const TPaintBox&,
                                 std::int32_t y) {
    Top = y;
    return Clamped(std::int64_t{y} + Height);
}

void TSectionBase::MoveBy(std::int32_t dy, std::int32_t dChars) {
    Top = Clamped(std::int64_t{Top} + dy);
    FirstChar = Clamped(std::int64_t{FirstChar} + dChars);
}

// MeasureSpacing runs after Document is set, so a height that follows the base font size is
// measured for the new document.
void TSectionBase::AttachTo(TSectionList& document) {
    Document = &document;
    MeasureSpacing();
}

std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c) {
    // Sizes of hostile documents multiply past 64 bits.
    const __int128 product = static_cast<__int128>(a) * b;
    // Half of c is added away from zero before dividing: 7 * 1 / 2 gives 4, and -7 * 1 / 2 gives
    // -4.
    const __int128 quotient = (product >= 0 ? product + c / 2 : product - c / 2) / c;
    return static_cast<std::int64_t>(
        std::clamp<__int128>(quotient, std::numeric_limits<std::int64_t>::min(),
                             std::numeric_limits<std::int64_t>::max()));
}
