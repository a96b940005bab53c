// Laying a table out: its width at its place, its columns, its rows' heights (row spans
// included), the cells placed row by row, the caption above or below, and a float's room.
#include <algorithm>
#include <map>
#include <numeric>

#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Table.h"

using platform::Canvas;

namespace {

// The grid is never fitted narrower than this, even where less room is available.
constexpr std::int32_t kLeastGridWidth = 20;

}  // namespace

// A cell's content width: its spanned width less its spacing and padding.
std::int32_t ThtmlTable::InnerWidth(std::int32_t spannedWidth) const {
    return Clamped(std::int64_t{spannedWidth} - CellExtra());
}

// Example: with 600 available and WIDTH=50%, the target is 300 and the grid width is 300 −
// Spacing. Columns are fitted, then row heights are measured at those widths, then the caption and
// rows are placed. `cursor` threads character positions through them in VisitInOrder's order.
TBlockSize ThtmlTable::Arrange(Canvas& canvas, const TLayoutBox& box, IndentManager& indents,
                               std::int32_t firstChar) {
    Top = box.Top;
    FirstChar = firstChar;
    const std::int64_t avail =
        std::int64_t{indents.RightEdgeAt(box.Top)} - indents.LeftEdgeAt(box.Top);
    std::int64_t target = avail;
    if (WidthSpec > 0) target = WidthIsPercent ? MulDiv64(avail, WidthSpec, 100) : WidthSpec;
    const std::int32_t width = Clamped(std::max<std::int64_t>(target - Spacing, kLeastGridWidth));
    PrepareGrid();
    FitColumns(canvas, width);
    BodyWidth =
        Clamped(Spacing + std::accumulate(ColWidths.begin(), ColWidths.end(), std::int64_t{0}));
    CaptionMinWidth = Caption.ContentRange(canvas).Min;
    TableWidth = std::max(BodyWidth, CaptionMinWidth);
    const std::vector<std::int32_t> heights = MeasureRows(canvas);

    std::int32_t cursor = firstChar;
    std::int64_t y = box.Top;
    CaptionHeight = 0;
    if (CaptionOnTop) {
        Caption.Place(canvas, box.Top, TableWidth, cursor);
        CaptionHeight = Caption.ContentHeight;
        cursor = Clamped(std::int64_t{Caption.Cell.FirstChar} + Caption.Cell.CharCount);
        y += CaptionHeight;
    }
    BodyHeight = Clamped(std::int64_t{PlaceRows(canvas, heights, Clamped(y), cursor)} + Spacing);
    std::int64_t height = std::int64_t{CaptionHeight} + BodyHeight;
    if (!CaptionOnTop) {
        // At this point CaptionHeight is 0, so the caption sits directly below the rows.
        Caption.Place(canvas, Clamped(std::int64_t{box.Top} + BodyHeight), TableWidth, cursor);
        CaptionHeight = Caption.ContentHeight;
        cursor = Clamped(std::int64_t{Caption.Cell.FirstChar} + Caption.Cell.CharCount);
        height += CaptionHeight;
    }
    Height = Clamped(height);

    std::int64_t tableX = 0;
    if (TableWidth < avail && Justify == TAlignment::Centre) tableX = (avail - TableWidth) / 2;
    if (TableWidth < avail && Justify == TAlignment::Right) tableX = avail - TableWidth;
    TableX = Clamped(tableX + indents.LeftEdgeAt(box.Top));
    // When the caption is wider than the grid, the grid is centred inside TableWidth.
    BodyX = Clamped((std::int64_t{TableWidth} - BodyWidth) / 2 + TableX);
    CharCount = cursor - FirstChar;
    PaintHeight = Height;
    // A floating table reserves its width plus HSpace + 1 in the indents and reports no height, so
    // following content flows beside it. PaintHeight keeps the real height for painting.
    if (Floating) {
        indents.AddBlock(box.Top, Clamped(std::int64_t{TableWidth} + HSpace + 1), Height, Justify);
        Height = 0;
    }
    return {Height, TableWidth};
}

std::vector<std::int32_t> ThtmlTable::MeasureRows(Canvas& canvas) {
    const std::size_t rowCount = Rows.Count();
    std::vector<std::int32_t> heights(rowCount, 0);
    // The cells by row span, each with its row: spans of one row first, wider ones after, as
    // the height of a spanning cell is shared over rows whose own heights are known.
    std::map<std::int32_t, std::vector<std::size_t>> bySpan;
    for (std::size_t r = 0; r < rowCount; ++r) {
        const TCellList& row = *Rows[r];
        for (std::size_t c = 0; c < row.Count(); ++c) {
            TCellObj& cell = *row[c];
            // SpannedWidth sums the column widths the cell covers.
            if (!cell.IsPlaceholder())
                cell.SpannedWidth = Clamped(std::accumulate(
                    ColWidths.begin() + static_cast<std::ptrdiff_t>(c),
                    ColWidths.begin() + static_cast<std::ptrdiff_t>(
                                            std::min<std::size_t>(c + cell.ColSpan, kMaxColumns)),
                    std::int64_t{0}));
            if (!cell.IsPlaceholder() && cell.RowSpan >= 1) {
                std::vector<std::size_t>& rows = bySpan[cell.RowSpan];
                // The map orders spans upward, and each row is listed once per span.
                if (rows.empty() || rows.back() != r) rows.push_back(r);
            }
        }
    }
    const std::int64_t extra = CellExtra();
    // A row with no cells keeps just the cell spacing and padding as its height.
    for (std::size_t r = 0; r < rowCount; ++r) heights[r] = Clamped(extra);
    for (const auto& [span, rows] : bySpan)
        for (const std::size_t r : rows) {
            std::int64_t tallest = 0;
            const TCellList& row = *Rows[r];
            for (std::size_t c = 0; c < row.Count(); ++c) {
                TCellObj& cell = *row[c];
                if (cell.IsPlaceholder() || cell.RowSpan != span) continue;
                tallest = std::max<std::int64_t>(
                    tallest, cell.MeasureHeight(canvas, InnerWidth(cell.SpannedWidth)));
            }
            const std::int64_t h = tallest + extra;
            if (span == 1) {
                heights[r] = Clamped(h);
                continue;
            }
            const std::int64_t sum = std::accumulate(
                heights.begin() + static_cast<std::ptrdiff_t>(r),
                heights.begin() + static_cast<std::ptrdiff_t>(r + span), std::int64_t{0});
            // Each spanned row gets (h − sum)/span + 1 more, so the total is not short after
            // integer division. Example: rows of 40 and 30 under a cell needing 100 become 56 and
            // 46. ExpandRowSpans cut every span to the rows that exist, so r + span stays within
            // `heights`.
            if (sum < h)
                for (std::size_t i = r; i < r + static_cast<std::size_t>(span); ++i)
                    heights[i] = Clamped(heights[i] + (h - sum) / span + 1);
        }
    return heights;
}

std::int32_t ThtmlTable::PlaceRows(Canvas& canvas, const std::vector<std::int32_t>& heights,
                                   std::int32_t y, std::int32_t& cursor) {
    // below[r] is row r's offset from the grid top, and below.back() is the height of all rows.
    std::vector<std::int64_t> below(heights.size() + 1, 0);  // the sum of the rows above each
    for (std::size_t r = 0; r < heights.size(); ++r) below[r + 1] = below[r] + heights[r];
    const std::int64_t extra = CellExtra();
    for (std::size_t r = 0; r < Rows.Count(); ++r) {
        TCellList& row = *Rows[r];
        row.RowHeight = heights[r];
        row.TallestSpan = 0;
        const std::int64_t rowY = std::int64_t{y} + below[r];
        for (std::size_t c = 0; c < row.Count(); ++c) {
            TCellObj& cell = *row[c];
            // Placeholders have RowSpan 0, so the max with 1 still gives them their own row's
            // height.
            const std::size_t last = std::min(heights.size(), r + std::max(cell.RowSpan, 1));
            cell.SpannedHeight = Clamped(below[last] - below[r]);
            // PaintRow uses TallestSpan to keep drawing a row whose spanning cells reach into view
            // from above.
            row.TallestSpan = std::max(row.TallestSpan, cell.SpannedHeight);
            if (cell.IsPlaceholder() || cell.Empty()) continue;
            const std::int64_t free = std::int64_t{cell.SpannedHeight} - cell.ContentHeight - extra;
            // The room left in the spanned height goes above the content: none for Top, half for
            // Middle, and all of it otherwise.
            cell.YIndent = cell.VAlign == TVAlign::Top      ? 0
                           : cell.VAlign == TVAlign::Middle ? Clamped(free / 2)
                                                            : Clamped(free);
            cell.Place(canvas, Clamped(rowY + Padding + Spacing + cell.YIndent),
                       InnerWidth(cell.SpannedWidth), cursor);
            // The next cell's characters start after this cell's, giving consecutive ranges.
            cursor = Clamped(std::int64_t{cell.Cell.FirstChar} + cell.Cell.CharCount);
        }
    }
    return Clamped(below.back());
}

std::vector<std::int32_t> ThtmlTable::RowHeights() const {
    std::vector<std::int32_t> heights;
    for (std::size_t r = 0; r < Rows.Count(); ++r) heights.push_back(Rows[r]->RowHeight);
    return heights;
}

void ThtmlTable::MoveBy(std::int32_t dy, std::int32_t dChars) {
    TSectionBase::MoveBy(dy, dChars);
    Caption.Cell.MoveBy(dy, dChars);
    for (std::size_t r = 0; r < Rows.Count(); ++r)
        for (std::size_t c = 0; c < Rows[r]->Count(); ++c) {
            TCellObj& cell = *(*Rows[r])[c];
            // Placeholders and empty cells were never placed, so they are not moved.
            if (!cell.IsPlaceholder() && !cell.Empty()) cell.Cell.MoveBy(dy, dChars);
        }
}
