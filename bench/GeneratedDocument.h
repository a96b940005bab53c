/*
 * Builds an HTML 3.2 page of at least a requested size from a fixed-seed generator, so equal sizes
 * give equal bytes. The Generator constructor writes the head, then appends whole sections until
 * the size is reached, then closes the body. Each section is a heading followed by paragraphs, and
 * sometimes by a PRE block or a centred paragraph. Every choice draws from the one Random in a
 * fixed order, so adding, removing or reordering a draw changes all the output after it.
 * FLineStart is shared by Space, which wraps lines, and by every block end, which resets it.
 */
#pragma once
// The generated HTML 3.2 document of the reader and viewer benchmarks: headings, paragraphs, font
// changes, links, anchors, entities, PRE blocks and comments, the same bytes on every run.
#include <cstdint>
#include <iterator>
#include <string>

namespace bench {

// A small linear congruential generator: the document must not depend on the library.
class Random {
  public:
    explicit Random(std::uint32_t seed) : FState(seed) {}
    // Each call advances the 32-bit state, drops the low 8 bits and reduces modulo n. The result
    // lies in 0 to n-1, and n must not be zero.
    std::uint32_t Below(std::uint32_t n) {
        FState = FState * 1664525u + 1013904223u;
        return (FState >> 8) % n;
    }
    // Chance(30) is true when Below(100) returns 0 to 29, which is 30 of the 100 outcomes.
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }

  private:
    std::uint32_t FState;
};

const char* const kWords[] = {
    "the",     "bidding",  "north",  "south",      "east",      "west",       "trump", "lead",
    "finesse", "contract", "double", "vulnerable", "declarer",  "dummy",      "trick", "suit",
    "slam",    "pass",     "club",   "diamond",    "heart",     "spade",      "board", "score",
    "round",   "table",    "pair",   "movement",   "barometer", "tournament", "of",    "and",
    "to",      "a",        "in",     "is",         "with",      "for",        "on",    "was"};
const char* const kEntities[] = {"&amp;",  "&lt;",   "&gt;",    "&quot;",  "&eacute;", "&copy;",
                                 "&nbsp;", "&#169;", "&Aring;", "&aelig;", "&#233;",   "&szlig;"};
const char* const kFonts[] = {"<FONT SIZE=+1>", "<FONT SIZE=-1 COLOR=\"#800000\">",
                              "<FONT FACE=\"Arial\" COLOR=navy>", "<FONT SIZE=5>"};

class Generator {
  public:
    // The size is a lower bound, because sections are appended whole. The output can exceed it by
    // up to one section plus the closing line. If the size is smaller than the head, no section is
    // written.
    explicit Generator(std::size_t size) : FRandom(20240607u) {
        FHtml += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n";
        FHtml += "<HTML><HEAD><TITLE>Results of the club evening</TITLE></HEAD>\r\n";
        FHtml += "<BODY BGCOLOR=\"#FFFFF0\" TEXT=black LINK=\"#0000C0\">\r\n";
        // Section numbers start at 1 and become the anchors s1, s2 and so on.
        for (int section = 1; FHtml.size() < size; ++section) Section(section);
        FHtml += "</BODY></HTML>\r\n";
    }
    const std::string& Html() const { return FHtml; }

  private:
    void Word() {
        // The bands are 0-3 an entity, 4-5 the accented word, 6-7 a number from 0 to 1999, and
        // 8-99 a dictionary word.
        const std::uint32_t kind = FRandom.Below(100);
        if (kind < 4) {
            FHtml += kEntities[FRandom.Below(std::size(kEntities))];
        } else if (kind < 6) {
            FHtml += "r\xE9sum\xE9";  // written in the code page itself
        } else if (kind < 8) {
            FHtml += std::to_string(FRandom.Below(2000));
        } else {
            FHtml += kWords[FRandom.Below(std::size(kWords))];
        }
    }
    void Words(int count) {
        for (int i = 0; i < count; ++i) {
            // No separator comes before the first word, so Words(3) writes three words and two
            // separators.
            if (i > 0) Space();
            Word();
        }
    }
    // Lines of about 72 characters, with both kinds of line end.
    void Space() {
        // Example: if the line began at offset 1000 and a space is due at offset 1073, then 73 >
        // 72, so a line end is written and the next line starts after it.
        if (FHtml.size() - FLineStart > 72) {
            FHtml += FRandom.Chance(50) ? "\r\n" : "\n";
            FLineStart = FHtml.size();
        } else {
            FHtml += ' ';
        }
    }
    void Inline() {
        // The bands are 0-9 bold (2 words), 10-17 italic (3), 18-23 a font change (4), 24-31 a
        // link to boardN.html#rM, 32-34 a comment, 35-37 TT, 38-39 BR, and 40-99 one to six plain
        // words.
        const std::uint32_t kind = FRandom.Below(100);
        if (kind < 10) {
            FHtml += "<B>";
            Words(2);
            FHtml += "</B>";
        } else if (kind < 18) {
            FHtml += "<I>";
            Words(3);
            FHtml += "</I>";
        } else if (kind < 24) {
            FHtml += kFonts[FRandom.Below(std::size(kFonts))];
            Words(4);
            FHtml += "</FONT>";
        } else if (kind < 32) {
            FHtml += "<A HREF=\"board" + std::to_string(FRandom.Below(40)) + ".html#r" +
                     std::to_string(FRandom.Below(9)) + "\">";
            Words(2);
            FHtml += "</A>";
        } else if (kind < 35) {
            FHtml += "<!-- scored by hand: " + std::to_string(FRandom.Below(100)) + " -->";
        } else if (kind < 38) {
            FHtml += "<TT>";
            Words(1);
            FHtml += "</TT>";
        } else if (kind < 40) {
            FHtml += "<BR>";
        } else {
            Words(static_cast<int>(1 + FRandom.Below(6)));
        }
    }
    void Paragraph() {
        FHtml += FRandom.Chance(20) ? "<P ALIGN=center>" : "<P>";
        // A paragraph has 10 to 39 pieces. Each piece follows a Space, so text starts with a space
        // or a line end right after the P tag.
        const int pieces = static_cast<int>(10 + FRandom.Below(30));
        for (int i = 0; i < pieces; ++i) {
            Space();
            Inline();
        }
        FHtml += "\r\n";
        // Resetting here makes the next wrap count from the start of the new line.
        FLineStart = FHtml.size();
    }
    void Pre() {
        FHtml += "<PRE>\r\n";
        // A block has 3 to 10 lines. Below(8) picks only from the first eight entries of kWords.
        const int lines = static_cast<int>(3 + FRandom.Below(8));
        for (int i = 0; i < lines; ++i) {
            FHtml += "  Board " + std::to_string(i + 1) + "\t" +
                     std::to_string(FRandom.Below(1000)) + " &lt;" +
                     std::to_string(FRandom.Below(50)) + "&gt;  <B>" + kWords[FRandom.Below(8)] +
                     "</B>\r\n";
        }
        FHtml += "</PRE>\r\n";
        FLineStart = FHtml.size();
    }
    void Section(int number) {
        const int level = static_cast<int>(1 + FRandom.Below(4));
        FHtml += "<A NAME=\"s" + std::to_string(number) + "\"></A><H" + std::to_string(level) +
                 ">Round " + std::to_string(number) + ": ";
        Words(3);
        FHtml += "</H" + std::to_string(level) + ">\r\n";
        // A section has 2 to 6 paragraphs. After them comes a PRE block 30% of the time, then a
        // centred paragraph and HR 10% of the time.
        const int paragraphs = static_cast<int>(2 + FRandom.Below(5));
        for (int i = 0; i < paragraphs; ++i) Paragraph();
        if (FRandom.Chance(30)) Pre();
        if (FRandom.Chance(10)) {
            FHtml += "<CENTER>";
            Paragraph();
            FHtml += "</CENTER><HR>\r\n";
        }
        // This reset is needed after the line that closes the CENTER block, which does not reset
        // FLineStart itself.
        FLineStart = FHtml.size();
    }

    Random FRandom;
    std::string FHtml;
    // It starts at 0 and is reset only at block ends, so until the first block ends, distance is
    // measured from the start of the output, head included.
    std::size_t FLineStart = 0;
};

}  // namespace bench
