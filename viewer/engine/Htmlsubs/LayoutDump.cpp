#include "Htmlsubs/LayoutDump.h"

#include <cstdio>
#include <string>

#include "Htmlsubs/Section.h"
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
    out << ",\"text\":" << Json(paragraph.Text) << ",\"lines\":[";
    for (std::size_t l = 0; l < paragraph.Lines.size(); ++l) {
        const LineRec& line = paragraph.Lines[l];
        out << (l ? "," : "") << "{\"start\":" << line.TextStart << ",\"chars\":" << line.CharCount
            << ",\"x\":" << line.StartX << ",\"height\":" << line.LineHeight() << "}";
    }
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

}  // namespace

void DumpLayout(const TCell& cell, std::ostream& out, int depth) {
    for (std::size_t i = 0; i < cell.Count(); ++i) {
        const TSectionBase& block = *cell[i];
        out << "{\"depth\":" << depth << ",\"block\":\"" << block.ClassName()
            << "\",\"top\":" << block.Top << ",\"height\":" << block.Height
            << ",\"firstChar\":" << block.FirstChar << ",\"charCount\":" << block.CharCount;
        if (const auto* paragraph = dynamic_cast<const TSection*>(&block)) {
            DumpLines(*paragraph, out);
            if (!paragraph->Controls.empty()) DumpControls(*paragraph, out);
        }
        out << "}\n";
    }
}
