// A table's attributes, its printing copy, and the grid of slots its rows become.
#include <algorithm>

#include "HTMLUn2/ColorNames.h"
#include "HTMLUn2/StringHelpers.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Table.h"

namespace {

// Caps on the stored values: padding and spacing end up in 1..50 and 1..40, and HSPACE in 0..20.
constexpr std::int32_t kMaxPadding = 50;
constexpr std::int32_t kMaxSpacing = 40;
constexpr std::int32_t kMaxHSpace = 20;

}  // namespace

// The Justify passed in is the default, and an ALIGN attribute may override it.
ThtmlTable::ThtmlTable(TSectionList& document, const TAttributeList& attrs, TAlignment justify)
    : Caption(document, TVAlign::Top, nullptr), Justify(justify) {
    Document = &document;
    ReadAttributes(attrs);
}

// ALIGN is compared in upper case. LEFT and RIGHT also make the table float, CENTER does not, and
// other values change nothing. A failed colour parse clears the matching Has flag. Negative
// CELLPADDING or CELLSPACING keeps the default. Both are stored one higher than given, so
// CELLSPACING=0 becomes 1.
void ThtmlTable::ReadAttributes(const TAttributeList& attrs) {
    for (std::size_t i = 0; i < attrs.Count(); ++i) {
        const TAttribute& attr = *attrs[i];
        switch (attr.Code) {
            case AlignSy: {
                const std::string value = UpperCase(attr.TextValue);
                if (value == "CENTER") Justify = TAlignment::Centre;
                if (value == "LEFT") Justify = TAlignment::Left;
                if (value == "RIGHT") Justify = TAlignment::Right;
                if (value == "LEFT" || value == "RIGHT") Floating = true;
                break;
            }
            case BgcolorSy:
                HasBgColor = ParseColor(attr.TextValue, BgColor);
                break;
            case BorderSy:
                Border = attr.NumValue > 0;
                break;
            case CellpaddingSy:
                if (attr.NumValue >= 0) Padding = std::min(attr.NumValue, kMaxPadding - 1) + 1;
                break;
            case CellspacingSy:
                if (attr.NumValue >= 0) Spacing = std::min(attr.NumValue, kMaxSpacing - 1) + 1;
                break;
            case WidthSy:
                ReadWidth(attr, WidthSpec, WidthIsPercent);
                break;
            case BordercolorSy:
                HasBorderColor = ParseColor(attr.TextValue, BorderColor);
                break;
            case HspaceSy:
                HSpace = static_cast<std::int32_t>(
                    std::min<std::int64_t>(kMaxHSpace, std::abs(std::int64_t{attr.NumValue})));
                break;
            default:
                break;
        }
    }
    // Without a border, padding loses the extra unit: CELLPADDING=3 gives 3 without a border and 4
    // with one.
    if (!Border) --Padding;
}

// Builds a copy bound to another section list, used by Duplicate. Layout results and the
// Initialized flag carry over, so the copy does not expand its spans again. Each row is rebuilt by
// TCellList's own constructor against the new document. Height belongs to the base class, so it is
// set in the body.
ThtmlTable::ThtmlTable(TSectionList& document, const ThtmlTable& source)
    : Caption(document, source.Caption),
      Initialized(source.Initialized),
      Border(source.Border),
      CaptionOnTop(source.CaptionOnTop),
      BodyX(source.BodyX),
      TableX(source.TableX),
      Justify(source.Justify),
      Floating(source.Floating),
      ColCount(source.ColCount),
      BodyWidth(source.BodyWidth),
      TableWidth(source.TableWidth),
      WidthSpec(source.WidthSpec),
      WidthIsPercent(source.WidthIsPercent),
      PixelWidthsOnly(source.PixelWidthsOnly),
      CaptionHeight(source.CaptionHeight),
      BodyHeight(source.BodyHeight),
      Padding(source.Padding),
      Spacing(source.Spacing),
      CaptionMinWidth(source.CaptionMinWidth),
      ColWidths(source.ColWidths),
      ColPercents(source.ColPercents),
      HSpace(source.HSpace) {
    Document = &document;
    Height = source.Height;
    for (std::size_t r = 0; r < source.Rows.Count(); ++r)
        Rows.Add(std::make_unique<TCellList>(document, *source.Rows[r]));
}

std::unique_ptr<TSectionBase> ThtmlTable::Duplicate(TSectionList& document) const {
    return std::unique_ptr<TSectionBase>(new ThtmlTable(document, *this));
}

// Runs once. Colours are inherited before placeholders exist. Column spans come before row spans,
// because ExpandRowSpans indexes cells by slot, and slots are only grid columns once each row
// holds its ColSpan placeholders.
void ThtmlTable::PrepareGrid() {
    if (Initialized) return;
    InheritColours();
    ExpandColumnSpans();
    ExpandRowSpans();
    Initialized = true;
}

// A cell's own colour wins, then its row's, then the table's.
void ThtmlTable::InheritColours() {
    for (std::size_t r = 0; r < Rows.Count(); ++r) {
        const TCellList& row = *Rows[r];
        for (std::size_t c = 0; c < row.Count(); ++c) {
            TCellObj& cell = *row[c];
            if (!cell.HasBgColor && row.HasBgColor) {
                cell.HasBgColor = true;
                cell.BgColor = row.BgColor;
            }
            if (!cell.HasBgColor && HasBgColor) {
                cell.HasBgColor = true;
                cell.BgColor = BgColor;
            }
        }
    }
}

// Rows are walked from the end, so placeholders inserted after cell c never shift cells not yet
// visited. Example: spans 2 and 1 give [A, placeholder, B]. Each placeholder carries its cell's
// RowSpan, so ExpandRowSpans later pushes down the rows below under every column the cell covers.
void ThtmlTable::ExpandColumnSpans() {
    bool anyWidth = false, anyPercent = false;
    ColCount = 0;
    for (std::size_t r = 0; r < Rows.Count(); ++r) {
        TCellList& row = *Rows[r];
        std::int64_t slots = 0;
        for (std::size_t c = 0; c < row.Count(); ++c) slots += row[c]->ColSpan;
        // A hostile COLSPAN would insert millions of placeholders before the count is checked.
        if (slots > kMaxColumns) throw EProcessError("Table has too many Columns");
        for (std::size_t c = row.Count(); c-- > 0;) {
            const TCellObj& cell = *row[c];
            for (std::int32_t i = 1; i < cell.ColSpan; ++i)
                row.Insert(c + 1, TCellObj::Placeholder(*Document, cell.RowSpan));
            anyWidth = anyWidth || cell.WidthSpec > 0;
            anyPercent = anyPercent || cell.WidthIsPercent;
        }
        ColCount = std::max(ColCount, static_cast<std::int32_t>(row.Count()));
    }
    // Pixel-only measuring needs at least one cell WIDTH and no percentage anywhere.
    PixelWidthsOnly = anyWidth && !anyPercent;
}

// Column by column, a cell with RowSpan k at slot i is cut to the rows that remain. A placeholder
// is then inserted at slot i in each of the next k−1 rows, after padding shorter rows up to i.
// Inserted placeholders have RowSpan 0, so they push nothing further down. An insertion shifts
// that row's later cells right, and they are reached as i grows. `columns` is fixed before the
// walk, which is why the pass below exists.
void ThtmlTable::ExpandRowSpans() {
    const auto rowCount = static_cast<std::int64_t>(Rows.Count());
    const std::int32_t columns = ColCount;
    for (std::int32_t i = 0; i < columns; ++i)
        for (std::int64_t r = 0; r < rowCount; ++r) {
            TCellList& row = *Rows[static_cast<std::size_t>(r)];
            if (static_cast<std::int64_t>(row.Count()) <= i) continue;
            TCellObj& cell = *row[static_cast<std::size_t>(i)];
            cell.RowSpan =
                static_cast<std::int32_t>(std::min<std::int64_t>(cell.RowSpan, rowCount - r));
            for (std::int64_t below = r + 1; below < r + cell.RowSpan; ++below) {
                TCellList& next = *Rows[static_cast<std::size_t>(below)];
                while (static_cast<std::int64_t>(next.Count()) < i)
                    next.Add(TCellObj::Placeholder(*Document, 0));
                next.Insert(static_cast<std::size_t>(i), TCellObj::Placeholder(*Document, 0));
                if (static_cast<std::int64_t>(next.Count()) > kMaxColumns)
                    throw EProcessError("Table has too many Columns");
            }
        }
    // ColCount is counted again, because insertions can lengthen rows.
    ColCount = 0;
    for (std::size_t r = 0; r < Rows.Count(); ++r) {
        TCellList& row = *Rows[r];
        ColCount = std::max(ColCount, static_cast<std::int32_t>(row.Count()));
        // Spans pushed past the columns visited above are kept to the rows that exist.
        for (std::size_t c = 0; c < row.Count(); ++c)
            row[c]->RowSpan = static_cast<std::int32_t>(std::min<std::int64_t>(
                row[c]->RowSpan, static_cast<std::int64_t>(Rows.Count() - r)));
    }
    if (ColCount > kMaxColumns) throw EProcessError("Table has too many Columns");
}
