// Tables: rows, cells and the caption, each cell a block loop of its own that ends at the next
// cell, row, caption or the table's end. Text between cells goes before the table.
#include <optional>

#include "HTMLUn2/StringHelpers.h"
#include "Htmlsubs/Table.h"
#include "Readhtml/BuildContext.h"
#include "Readhtml/Tokenizer.h"

namespace {

// At these symbols the block loop of a cell, a caption or stray text returns to the table reader.
const std::vector<THtmlSymbol> kCellStops = {TableEndSy, TdSy,    TdEndSy,   TrSy,
                                             ThSy,       ThEndSy, CaptionSy, CaptionEndSy};

// What the reader of one table holds while it reads.
struct TTableReading {
    ThtmlTable& Table;
    // The cell that held the table. Text between cells goes there, and the table is added to it
    // only after reading, so that text comes first.
    TCell* Outer;
    // A row exists before any TR, so cells outside a TR still have a row.
    std::unique_ptr<TCellList> Row = std::make_unique<TCellList>();
    std::unique_ptr<TCellObj> Cell;  // the open cell, if any
    // Stays true until the first TR or cell, so that a leading TR fills the existing row instead
    // of closing it empty.
    bool First = true;
    // These are the last TR's values, which act as defaults for its cells.
    std::optional<TAlignment> RowAlign;
    TVAlign RowVAlign = TVAlign::Middle;
};

// The match ignores case, so "Center" gives Centre. An unknown value such as "justify" gives
// nullopt, and the caller keeps its default.
std::optional<TAlignment> CellAlignment() {
    TAttribute* align = nullptr;
    if (!Attributes().Find(AlignSy, align)) return std::nullopt;
    const std::string value = LowerCase(align->TextValue);
    if (value == "left") return TAlignment::Left;
    if (value == "center") return TAlignment::Centre;
    if (value == "right") return TAlignment::Right;
    return std::nullopt;
}

TVAlign CellVAlignment(TVAlign byDefault) {
    TAttribute* valign = nullptr;
    if (!Attributes().Find(ValignSy, valign)) return byDefault;
    const std::string value = LowerCase(valign->TextValue);
    if (value == "top") return TVAlign::Top;
    if (value == "middle") return TVAlign::Middle;
    if (value == "bottom") return TVAlign::Bottom;
    return byDefault;
}

// A missing cell does nothing, so repeated end tags are harmless. The open paragraph is closed
// into the cell before it moves to the row, and CurrentCell is cleared so nothing more is written
// into it.
void FinishCell(TTableReading& reading) {
    if (!reading.Cell) return;
    CloseSection();
    reading.Row->Add(std::move(reading.Cell));
    Build().CurrentCell = nullptr;
}

// Text met between cells is read into Outer up to the next stop symbol. Afterwards the cell that
// was current is restored.
void ReadText(TTableReading& reading) {
    TBuildContext& build = Build();
    TCell* current = build.CurrentCell;
    build.CurrentCell = reading.Outer;
    ParseBlocks(kCellStops);
    CloseSection();
    build.CurrentCell = current;
}

void ReadCell(TTableReading& reading) {
    TBuildContext& build = Build();
    // A new TD or TH implicitly ends the open cell.
    FinishCell(reading);
    const bool header = Sym() == ThSy;
    // Cell ALIGN wins over row ALIGN, which wins over the default of centre for TH and left for
    // TD. For example, a TR with ALIGN=right and a TH without ALIGN gives right.
    build.CurrentAlignment =
        reading.RowAlign.value_or(header ? TAlignment::Centre : TAlignment::Left);
    // Bold is set for TH and cleared for TD in the shared style; ParseTable restores the style
    // after the table.
    build.Style.Style = header ? build.Style.Style | platform::fsBold
                               : build.Style.Style & ~platform::FontStyles(platform::fsBold);
    if (const std::optional<TAlignment> align = CellAlignment()) build.CurrentAlignment = *align;
    reading.Cell = std::make_unique<TCellObj>(*build.Document, CellVAlignment(reading.RowVAlign),
                                              &Attributes());
    build.CurrentCell = &reading.Cell->Cell;
    SkipWhiteSpace();
    NextSymbol();
    // As with list items, a P right at the start of the cell makes no paragraph space.
    if (Sym() == PSy) NextSymbol();
    ParseBlocks(kCellStops);
    reading.First = false;
}

void ReadRow(TTableReading& reading) {
    if (reading.First) {
        reading.First = false;  // the row made with the table is the first
    } else {
        FinishCell(reading);
        reading.Table.Rows.Add(std::move(reading.Row));
        reading.Row = std::make_unique<TCellList>();
    }
    // The attributes are read before NextSymbol, which replaces Attributes().
    const std::optional<TAlignment> align = CellAlignment();
    const TVAlign valign = CellVAlignment(TVAlign::Middle);
    reading.Row->ApplyRowAttributes(Attributes());
    NextSymbol();
    reading.RowAlign = align;
    reading.RowVAlign = valign;
}

void ReadCaption(TTableReading& reading) {
    TBuildContext& build = Build();
    FinishCell(reading);
    TAttribute* align = nullptr;
    // Any ALIGN other than "bottom" puts the caption on top. Without ALIGN, the table's own
    // setting stays.
    if (Attributes().Find(AlignSy, align))
        reading.Table.CaptionOnTop = LowerCase(align->TextValue) != "bottom";
    build.CurrentCell = &reading.Table.Caption.Cell;
    build.CurrentAlignment = TAlignment::Centre;
    NextSymbol();
    ParseBlocks(kCellStops);
    CloseSection();
    build.CurrentCell = nullptr;
    if (Sym() == CaptionEndSy) NextSymbol();
}

void ReadTableContent(TTableReading& reading) {
    while (Sym() != TableEndSy && Sym() != EndOfText) {
        switch (Sym()) {
            case TextRun:
                ReadText(reading);
                break;
            case TdSy:
            case ThSy:
                ReadCell(reading);
                break;
            case TdEndSy:
            case ThEndSy:
                FinishCell(reading);
                NextSymbol();
                break;
            case TrSy:
                ReadRow(reading);
                break;
            case CaptionSy:
                ReadCaption(reading);
                break;
            default:
                NextSymbol();  // tags between cells are dropped
        }
    }
    // The last row is added even when it is empty.
    FinishCell(reading);
    reading.Table.Rows.Add(std::move(reading.Row));
}

}  // namespace

void ParseTable() {
    TBuildContext& build = Build();
    // Past the limit, only the tag is skipped, and the enclosing loop reads the table's content as
    // ordinary blocks.
    if (build.Nesting >= kMaxNesting) {
        NextSymbol();  // nested past the limit: read as if the tag were absent
        return;
    }
    CloseSection();
    TCell* outer = build.CurrentCell;
    const TAlignment alignment = build.CurrentAlignment;
    // The style and alignment are saved because cells change bold and alignment.
    const TTextStyle style = build.Style;
    auto table = std::make_unique<ThtmlTable>(*build.Document, Attributes(), alignment);
    TTableReading reading{*table, outer};
    // No cell is current until a TD, TH or CAPTION opens one.
    build.CurrentCell = nullptr;
    NextSymbol();
    ++build.Nesting;
    try {
        ReadTableContent(reading);
    } catch (...) {
        // The cells go with the table: nothing may be left to close into them.
        build.CurrentSection.reset();
        // The enclosing reader's cell is restored before the exception goes on.
        build.CurrentCell = outer;
        --build.Nesting;
        throw;
    }
    --build.Nesting;
    build.CurrentCell = outer;
    outer->AddSection(std::move(table));
    build.Style = style;
    build.CurrentAlignment = alignment;
    // This skips /TABLE, or stays at EndOfText.
    NextSymbol();
}
