/*
 * Writes a cell's blocks as JSON text, one object per line, each at a given depth. DumpBlocks
 * walks the blocks in order and writes the fields every block shares. Paragraphs then add their
 * lines and controls. A table hands over to DumpTable, which closes the table's own line and calls
 * DumpBlocks again, one depth deeper, for its caption and every cell. Each call to DumpBlocks
 * passes a place fragment that is copied into every line it writes.
 */
#include "Htmlsubs/LayoutDump.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Htmlsubs/Section.h"
#include "Htmlsubs/Table.h"
#include "platform/core/Text.h"

namespace {

std::string Json(const std::string& cp1252) {
    std::string out = "\"";
    for (const char c : platform::ToUtf8(cp1252)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void DumpLines(const TSection& paragraph, std::ostream& out) {
    // Each line is written as its first index, its character count, its StartX and its
    // LineHeight().
    out << ",\"text\":" << Json(paragraph.Text) << ",\"lines\":[";
    for (std::size_t l = 0; l < paragraph.Lines.size(); ++l) {
        const LineRec& line = paragraph.Lines[l];
        out << (l ? "," : "") << "{\"start\":" << line.TextStart << ",\"chars\":" << line.CharCount
            << ",\"x\":" << line.StartX << ",\"height\":" << line.LineHeight() << "}";
    }
    out << "]";
}

template <class Values>
void DumpList(const char* key, const Values& values, std::ostream& out) {
    out << ",\"" << key << "\":[";
    for (std::size_t i = 0; i < values.size(); ++i) out << (i ? "," : "") << values[i];
    out << "]";
}

// Where the layout put each control of the paragraph, and its size.
void DumpControls(const TSection& paragraph, std::ostream& out) {
    out << ",\"controls\":[";
    for (std::size_t c = 0; c < paragraph.Controls.size(); ++c) {
        const TFormControlObj& control = *paragraph.Controls[c];
        out << (c ? "," : "") << "{\"pos\":" << control.Pos << ",\"kind\":\""
            << control.ControlKind() << "\",\"x\":" << control.LayoutLeft
            << ",\"y\":" << control.LayoutTop << ",\"w\":" << control.Width()
            << ",\"h\":" << control.Height() << "}";
    }
    out << "]";
}

void DumpBlocks(const TCell& cell, std::ostream& out, int depth, const std::string& place);

// A table's columns and rows, then the blocks of its caption and its cells one level deeper.
void DumpTable(const ThtmlTable& table, std::ostream& out, int depth) {
    // A negative ColCount gives an empty column list rather than a negative range.
    const auto columns = static_cast<std::size_t>(std::max(table.ColCount, 0));
    DumpList("columns",
             std::vector<std::int32_t>(table.ColWidths.begin(), table.ColWidths.begin() + columns),
             out);
    DumpList("rows", table.RowHeights(), out);
    // Closes the table's own object here, before its children's lines, which is why DumpBlocks
    // skips its closing brace for tables.
    out << "}\n";
    // The caption comes before the rows when CaptionOnTop is set, and after them otherwise, so the
    // output follows layout order.
    if (table.CaptionOnTop) DumpBlocks(table.Caption.Cell, out, depth + 1, ",\"caption\":true");
    for (std::size_t r = 0; r < table.Rows.Count(); ++r)
        for (std::size_t c = 0; c < table.Rows[r]->Count(); ++c)
            DumpBlocks((*table.Rows[r])[c]->Cell, out, depth + 1,
                       ",\"row\":" + std::to_string(r) + ",\"col\":" + std::to_string(c));
    if (!table.CaptionOnTop) DumpBlocks(table.Caption.Cell, out, depth + 1, ",\"caption\":true");
}

void DumpBlocks(const TCell& cell, std::ostream& out, int depth, const std::string& place) {
    for (std::size_t i = 0; i < cell.Count(); ++i) {
        const TSectionBase& block = *cell[i];
        out << "{\"depth\":" << depth << ",\"block\":\"" << block.ClassName() << "\"" << place
            << ",\"top\":" << block.Top << ",\"height\":" << block.Height
            << ",\"firstChar\":" << block.FirstChar << ",\"charCount\":" << block.CharCount;
        // A table is tested separately because a block could match both casts and then carry
        // paragraph fields as well as table fields.
        if (const auto* paragraph = dynamic_cast<const TSection*>(&block)) {
            DumpLines(*paragraph, out);
            if (!paragraph->Controls.empty()) DumpControls(*paragraph, out);
        }
        if (const auto* table = dynamic_cast<const ThtmlTable*>(&block)) {
            DumpTable(*table, out, depth);
            continue;
        }
        out << "}\n";
    }
}

}  // namespace

void DumpLayout(const TCell& cell, std::ostream& out, int depth) {
    DumpBlocks(cell, out, depth, "");
}
