// Painting a laid-out table: the caption, each row's cell backgrounds, contents and sunken
// borders, the border colour in the spacing around the cells, and the raised outer frame. In
// print, a table that starts low on a page and fits on one moves to the next page whole.
#include <algorithm>
#include <optional>

#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Table.h"

using platform::Canvas;
using platform::Rect;
using platform::Region;

namespace {

// Clamps 64-bit coordinates into the range the region takes.
Region Box(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return Region::Rectangle(Clamped(left), Clamped(top), Clamped(right), Clamped(bottom));
}

}  // namespace

std::int32_t ThtmlTable::Paint(Canvas& canvas, const Rect& clipRect, const TPaintBox& box,
                               std::int32_t y) {
    TSectionList& document = *Document;
    const std::int32_t below = Clamped(std::int64_t{y} + Height);
    const std::int64_t screenTop = std::int64_t{y} - document.ScrollY;
    // In print, a table that starts below the middle of the clip, crosses the page break and is
    // shorter than the clip is not drawn. The break is pulled up to the table's top instead, so
    // the table starts the next page. Its bottom is still returned, so the caller carries on below
    // it.
    if (document.PrintMode && screenTop > (clipRect.Top + clipRect.Bottom) / 2 &&
        std::int64_t{y} + Height > document.PageBreakY && Height < clipRect.Height()) {
        document.PageBreakY = std::min(document.PageBreakY, Clamped(screenTop));
        return below;
    }
    if (document.LiesAbove(screenTop + PaintHeight, clipRect) || screenTop >= clipRect.Bottom ||
        (document.PrintMode && y >= document.PageBreakY))
        return below;
    const std::int32_t gx = Clamped(std::int64_t{box.X} + BodyX);
    const std::int32_t captionX = Clamped(std::int64_t{box.X} + TableX);
    // The drawn position is kept for ContentAt, which tests points against it.
    DrawnX = gx;
    DrawnY = y;
    std::int32_t y1 = y;
    if (CaptionOnTop) y1 = Caption.Cell.Paint(canvas, clipRect, TableWidth, captionX, y);
    const std::int64_t gridTop = std::int64_t{y1} - document.ScrollY;
    std::optional<Region> borderRegion;
    // The border colour fills only what remains of the grid's visible area after each painted
    // cell's box is cut out in PaintRow. This leaves the spacing between and around the cells.
    if (HasBorderColor)
        borderRegion =
            Box(gx, std::max<std::int64_t>(clipRect.Top, gridTop), std::int64_t{gx} + BodyWidth,
                std::min<std::int64_t>(clipRect.Bottom, gridTop + BodyHeight));
    std::int32_t rowY = y1;
    for (std::size_t r = 0; r < Rows.Count(); ++r)
        rowY =
            PaintRow(canvas, clipRect, *Rows[r], gx, rowY, borderRegion ? &*borderRegion : nullptr);
    // The fill comes after the rows, but the region no longer covers cells, so their contents stay
    // visible.
    if (borderRegion) {
        canvas.Brush.Color = BorderColor | platform::kPaletteRelative;
        canvas.Brush.Style = platform::BrushStyle::Solid;
        canvas.FillRegion(*borderRegion);
    }
    if (Border)
        document.DrawBorder(canvas, gx, Clamped(gridTop), Clamped(std::int64_t{gx} + BodyWidth),
                            Clamped(std::int64_t{rowY} + Spacing - document.ScrollY), true);
    if (!CaptionOnTop)
        Caption.Cell.Paint(canvas, clipRect, TableWidth, captionX,
                           Clamped(std::int64_t{y1} + BodyHeight));
    return below;
}

std::int32_t ThtmlTable::PaintRow(Canvas& canvas, const Rect& clipRect, const TCellList& row,
                                  std::int32_t gx, std::int32_t y, Region* borderRegion) {
    TSectionList& document = *Document;
    const std::int32_t next = Clamped(std::int64_t{y} + row.RowHeight);
    const std::int64_t top = std::int64_t{y} - document.ScrollY;
    // The row is skipped once even its tallest spanning cell ends above the clip. Returning its
    // bottom keeps later rows at their place.
    if (document.LiesAbove(top + row.TallestSpan, clipRect) || top >= clipRect.Bottom ||
        (document.PrintMode && y >= document.PageBreakY))
        return next;
    const std::int64_t s = Spacing, p = Padding;
    std::int64_t x = gx;
    for (std::size_t c = 0; c < row.Count();
         x += ColWidths[std::min<std::size_t>(c, kMaxColumns)], ++c) {
        TCellObj& cell = *row[c];
        if (cell.IsPlaceholder() || cell.Empty()) continue;
        const std::int64_t right = x + cell.SpannedWidth, bottom = top + cell.SpannedHeight;
        // The background starts after the spacing and reaches one pixel past the cell's right and
        // bottom edges.
        if (cell.HasBgColor) {
            canvas.Brush.Color = cell.BgColor | platform::kPaletteRelative;
            canvas.Brush.Style = platform::BrushStyle::Solid;
            canvas.FillRect(
                {Clamped(x + s), Clamped(top + s), Clamped(right + 1), Clamped(bottom + 1)});
        }
        // Content starts after spacing and padding, with the vertical indent set in PlaceRows.
        cell.Cell.Paint(canvas, clipRect, Clamped(cell.SpannedWidth - s - 2 * p),
                        Clamped(x + s + p), Clamped(std::int64_t{y} + s + p + cell.YIndent));
        if (Border)
            document.DrawBorder(canvas, Clamped(x + s), Clamped(top + s), Clamped(right),
                                Clamped(bottom), false);
        if (borderRegion) {
            // With Border, the cut-out grows by one pixel, so the colour fill does not cover the
            // cell's background edge.
            const std::int64_t grow = Border ? 1 : 0;
            *borderRegion =
                borderRegion->Subtracted(Box(x + s, top + s, right + grow, bottom + grow));
        }
    }
    return next;
}
