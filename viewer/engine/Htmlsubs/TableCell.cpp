// A table's cells and rows: attributes, the printing copy, and what a cell keeps of its layout.
#include <algorithm>

#include "HTMLUn2/ColorNames.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Table.h"

using platform::Canvas;

// "50%" gives isPercent true and spec 50. "150%" sets isPercent but leaves spec as it was. Without
// '%', spec takes NumValue as it is, zero or negative included. isPercent is never cleared here.
void ReadWidth(const TAttribute& width, std::int32_t& spec, bool& isPercent) {
    if (width.TextValue.find('%') != std::string::npos) {
        isPercent = true;
        if (width.NumValue > 0 && width.NumValue <= 100) spec = width.NumValue;
    } else {
        spec = width.NumValue;
    }
}

TCellObj::TCellObj(TSectionList& document, TVAlign vAlign, const TAttributeList* attrs)
    : VAlign(vAlign), Cell(&document) {
    if (!attrs) return;
    // Attributes are read in list order, so a repeated one overrides the earlier one. COLSPAN or
    // ROWSPAN of 1 or less keeps 1. A BGCOLOR that fails to parse clears HasBgColor.
    for (std::size_t i = 0; i < attrs->Count(); ++i) {
        const TAttribute& attr = *(*attrs)[i];
        switch (attr.Code) {
            case BgcolorSy:
                HasBgColor = ParseColor(attr.TextValue, BgColor);
                break;
            case ColspanSy:
                if (attr.NumValue > 1) ColSpan = attr.NumValue;
                break;
            case RowspanSy:
                if (attr.NumValue > 1) RowSpan = attr.NumValue;
                break;
            case WidthSy:
                ReadWidth(attr, WidthSpec, WidthIsPercent);
                break;
            default:
                break;
        }
    }
}

// HasBgColor is left false, so the copy prints without a background. The layout serials are not
// copied, so the copy measures and lays out afresh.
TCellObj::TCellObj(TSectionList& document, const TCellObj& source)
    : ColSpan(source.ColSpan),
      RowSpan(source.RowSpan),
      SpannedWidth(source.SpannedWidth),
      SpannedHeight(source.SpannedHeight),
      ContentHeight(source.ContentHeight),
      YIndent(source.YIndent),
      VAlign(source.VAlign),
      WidthSpec(source.WidthSpec),
      WidthIsPercent(source.WidthIsPercent),
      Cell(&document) {
    Cell.Duplicate(document, source.Cell);
}

std::unique_ptr<TCellObj> TCellObj::Placeholder(TSectionList& document, std::int32_t rowSpan) {
    // No attributes are given, so the placeholder starts from the defaults; then ColSpan 0 marks
    // it.
    auto placeholder = std::make_unique<TCellObj>(document, TVAlign::Middle, nullptr);
    placeholder->ColSpan = 0;
    placeholder->RowSpan = rowSpan;
    return placeholder;
}

TWidthRange TCellObj::ContentRange(Canvas& canvas) {
    // The range is remeasured once per layout of the document; later calls in the same layout
    // return FRange.
    const std::uint64_t serial = Cell.Document->LayoutSerial;
    if (FRangeSerial != serial) {
        FRange = Cell.WidthRange(canvas);
        FRangeSerial = serial;
    }
    return FRange;
}

std::int32_t TCellObj::MeasureHeight(Canvas& canvas, std::int32_t width) {
    const std::uint64_t serial = Cell.Document->LayoutSerial;
    // Lays out again when the layout serial or width changed, or when the cell reports it is not
    // laid out. The trial layout uses y 0 and char 0.
    if (FLayoutSerial != serial || FLayoutWidth != width || !Cell.LaidOut()) {
        ContentHeight = Cell.Arrange(canvas, {0, 0, width}, 0).Height;
        FLayoutSerial = serial;
        FLayoutWidth = width;
    }
    return ContentHeight;
}

void TCellObj::Place(Canvas& canvas, std::int32_t y, std::int32_t width, std::int32_t firstChar) {
    const std::uint64_t serial = Cell.Document->LayoutSerial;
    // Reuses the trial layout by shifting it. For example, content measured at y 0 and placed at y
    // 120 moves down by 120, with its char positions shifted by the same kind of difference.
    if (FLayoutSerial == serial && FLayoutWidth == width && Cell.LaidOut()) {
        Cell.MoveBy(Clamped(std::int64_t{y} - Cell.Top),
                    Clamped(std::int64_t{firstChar} - Cell.FirstChar));
        return;
    }
    // Anything else is laid out for real at y and firstChar, and the serial and width are recorded
    // for later reuse.
    ContentHeight = Cell.Arrange(canvas, {0, y, width}, firstChar).Height;
    FLayoutSerial = serial;
    FLayoutWidth = width;
}

TCellList::TCellList(TSectionList& document, const TCellList& source)
    : RowHeight(source.RowHeight), TallestSpan(source.TallestSpan) {
    // Each cell uses the printing copy, and the row's own background flag is not copied either.
    for (std::size_t i = 0; i < source.Count(); ++i)
        Add(std::make_unique<TCellObj>(document, *source[i]));
}

void TCellList::ApplyRowAttributes(const TAttributeList& attrs) {
    TAttribute* colour = nullptr;
    // A missing BGCOLOR leaves the row's colour unchanged. One that fails to parse clears
    // HasBgColor.
    if (attrs.Find(BgcolorSy, colour)) HasBgColor = ParseColor(colour->TextValue, BgColor);
}
