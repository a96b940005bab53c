#include "Htmlsubs/SectionBase.h"

#include <algorithm>
#include <limits>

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

void TSectionBase::AttachTo(TSectionList& document) {
    Document = &document;
    MeasureSpacing();
}

std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t product = a * b;
    return (product >= 0 ? product + c / 2 : product - c / 2) / c;
}
