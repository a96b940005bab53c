// What lies under a point of a painted table, and the walks over its contents in document order:
// search, the caret's place, selected text, fonts.
#include "Htmlsubs/Table.h"

using platform::Canvas;

// `x` is compared with DrawnX, which Paint records, so hits are only meaningful after painting.
// DrawnX is the grid's left edge, so the caption's left edge is recovered by adding TableX −
// BodyX. The result holds the cell, `y` less the offset where that content starts, and the offset
// itself.
ThtmlTable::TContentAt ThtmlTable::ContentAt(std::int32_t x, std::int32_t y) {
    if (y > Height) return {};
    const std::int64_t captionLeft = std::int64_t{DrawnX} + TableX - BodyX;
    const bool inGrid = DrawnX <= x && x <= std::int64_t{DrawnX} + BodyWidth;
    const bool inCaption = captionLeft <= x && x <= captionLeft + TableWidth;
    const bool atCaption = CaptionOnTop ? y < CaptionHeight : y >= BodyHeight;
    if (!atCaption) return inGrid ? GridContentAt(x, y) : TContentAt{};
    if (!inCaption) return {};
    const std::int64_t offset = CaptionOnTop ? 0 : BodyHeight;
    return {&Caption.Cell, Clamped(y - offset), offset};
}

ThtmlTable::TContentAt ThtmlTable::GridContentAt(std::int32_t x, std::int32_t y) {
    // Rows are walked by their RowHeight and slots by ColWidths. A spanning cell is found from the
    // slot it starts in, because its box reaches over SpannedWidth and SpannedHeight.
    const std::int64_t gridY = std::int64_t{y} - GridTop();
    std::int64_t top = 0;
    for (std::size_t r = 0; r < Rows.Count(); top += Rows[r]->RowHeight, ++r) {
        const TCellList& row = *Rows[r];
        std::int64_t left = DrawnX;
        for (std::size_t c = 0; c < row.Count();
             left += ColWidths[std::min<std::size_t>(c, kMaxColumns)], ++c) {
            TCellObj& cell = *row[c];
            if (x < left || x >= left + cell.SpannedWidth || gridY < top ||
                gridY >= top + cell.SpannedHeight)
                continue;
            const std::int64_t offset =
                std::int64_t{GridTop()} + top + Spacing + Padding + cell.YIndent;
            return {&cell.Cell, Clamped(y - offset), offset};
        }
    }
    return {};
}

bool ThtmlTable::LinkAt(Canvas& canvas, std::int32_t x, std::int32_t y,
                        std::unique_ptr<TUrlTarget>& target) {
    const TContentAt at = ContentAt(x, y);
    return at.Cell && at.Cell->LinkAt(canvas, x, at.Y, target);
}

TCaretHit ThtmlTable::CharAtPoint(Canvas& canvas, std::int32_t x, std::int32_t y) {
    const TContentAt at = ContentAt(x, y);
    if (!at.Cell) return {};
    TCaretHit hit = at.Cell->CharAtPoint(canvas, x, at.Y);
    // The cell answers relative to its content top, so the offset is added back.
    hit.CaretY = Clamped(hit.CaretY + at.Offset);
    return hit;
}

// Visits the caption and cells in document order, with the caption first or last as drawn. This is
// the order in which Arrange hands out character positions. It stops at the first visit returning
// true and reports whether it stopped.
template <class Visit>
bool ThtmlTable::VisitInOrder(Visit visit) {
    if (CaptionOnTop && visit(Caption.Cell)) return true;
    for (std::size_t r = 0; r < Rows.Count(); ++r)
        for (std::size_t c = 0; c < Rows[r]->Count(); ++c)
            if (visit((*Rows[r])[c]->Cell)) return true;
    return !CaptionOnTop && visit(Caption.Cell);
}

std::int32_t ThtmlTable::SearchText(std::int32_t from, std::string_view text, bool matchCase) {
    std::int32_t found = -1;
    VisitInOrder(
        [&](TCell& cell) { return (found = cell.SearchText(from, text, matchCase)) >= 0; });
    return found;
}

std::optional<platform::Point> ThtmlTable::CharToPoint(Canvas& canvas, std::int32_t position) {
    // Positions past the table's character range are rejected without visiting cells.
    if (CharCount == 0 || std::int64_t{FirstChar} + CharCount < position) return std::nullopt;
    std::optional<platform::Point> point;
    VisitInOrder(
        [&](TCell& cell) { return (point = cell.CharToPoint(canvas, position)).has_value(); });
    return point;
}

void ThtmlTable::CollectSelectedText() {
    // The visitor returns false, so every cell is visited.
    VisitInOrder([](TCell& cell) {
        cell.CollectSelectedText();
        return false;
    });
}

void ThtmlTable::RefreshFonts() {
    for (std::size_t r = 0; r < Rows.Count(); ++r)
        for (std::size_t c = 0; c < Rows[r]->Count(); ++c) (*Rows[r])[c]->Cell.RefreshFonts();
    Caption.Cell.RefreshFonts();
}

// True for the table itself, or for any section held by the caption or by any slot's cell.
bool ThtmlTable::Holds(const platform::Object* object) const {
    if (object == this) return true;
    auto holds = [object](const TCell& cell) {
        for (std::size_t i = 0; i < cell.Count(); ++i)
            if (cell[i]->Holds(object)) return true;
        return false;
    };
    if (holds(Caption.Cell)) return true;
    for (std::size_t r = 0; r < Rows.Count(); ++r)
        for (std::size_t c = 0; c < Rows[r]->Count(); ++c)
            if (holds((*Rows[r])[c]->Cell)) return true;
    return false;
}
