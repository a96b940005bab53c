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
    explicit Random(std::uint32_t seed) : state_(seed) {}
    std::uint32_t Below(std::uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }

  private:
    std::uint32_t state_;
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
    explicit Generator(std::size_t size) : random_(20240607u) {
        html_ += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n";
        html_ += "<HTML><HEAD><TITLE>Results of the club evening</TITLE></HEAD>\r\n";
        html_ += "<BODY BGCOLOR=\"#FFFFF0\" TEXT=black LINK=\"#0000C0\">\r\n";
        for (int section = 1; html_.size() < size; ++section) Section(section);
        html_ += "</BODY></HTML>\r\n";
    }
    const std::string& Html() const { return html_; }

  private:
    void Word() {
        const std::uint32_t kind = random_.Below(100);
        if (kind < 4) {
            html_ += kEntities[random_.Below(std::size(kEntities))];
        } else if (kind < 6) {
            html_ += "r\xE9sum\xE9";  // written in the code page itself
        } else if (kind < 8) {
            html_ += std::to_string(random_.Below(2000));
        } else {
            html_ += kWords[random_.Below(std::size(kWords))];
        }
    }
    void Words(int count) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) Space();
            Word();
        }
    }
    // Lines of about 72 characters, with both kinds of line end.
    void Space() {
        if (html_.size() - lineStart_ > 72) {
            html_ += random_.Chance(50) ? "\r\n" : "\n";
            lineStart_ = html_.size();
        } else {
            html_ += ' ';
        }
    }
    void Inline() {
        const std::uint32_t kind = random_.Below(100);
        if (kind < 10) {
            html_ += "<B>";
            Words(2);
            html_ += "</B>";
        } else if (kind < 18) {
            html_ += "<I>";
            Words(3);
            html_ += "</I>";
        } else if (kind < 24) {
            html_ += kFonts[random_.Below(std::size(kFonts))];
            Words(4);
            html_ += "</FONT>";
        } else if (kind < 32) {
            html_ += "<A HREF=\"board" + std::to_string(random_.Below(40)) + ".html#r" +
                     std::to_string(random_.Below(9)) + "\">";
            Words(2);
            html_ += "</A>";
        } else if (kind < 35) {
            html_ += "<!-- scored by hand: " + std::to_string(random_.Below(100)) + " -->";
        } else if (kind < 38) {
            html_ += "<TT>";
            Words(1);
            html_ += "</TT>";
        } else if (kind < 40) {
            html_ += "<BR>";
        } else {
            Words(static_cast<int>(1 + random_.Below(6)));
        }
    }
    void Paragraph() {
        html_ += random_.Chance(20) ? "<P ALIGN=center>" : "<P>";
        const int pieces = static_cast<int>(10 + random_.Below(30));
        for (int i = 0; i < pieces; ++i) {
            Space();
            Inline();
        }
        html_ += "\r\n";
        lineStart_ = html_.size();
    }
    void Pre() {
        html_ += "<PRE>\r\n";
        const int lines = static_cast<int>(3 + random_.Below(8));
        for (int i = 0; i < lines; ++i) {
            html_ += "  Board " + std::to_string(i + 1) + "\t" +
                     std::to_string(random_.Below(1000)) + " &lt;" +
                     std::to_string(random_.Below(50)) + "&gt;  <B>" + kWords[random_.Below(8)] +
                     "</B>\r\n";
        }
        html_ += "</PRE>\r\n";
        lineStart_ = html_.size();
    }
    void Section(int number) {
        const int level = static_cast<int>(1 + random_.Below(4));
        html_ += "<A NAME=\"s" + std::to_string(number) + "\"></A><H" + std::to_string(level) +
                 ">Round " + std::to_string(number) + ": ";
        Words(3);
        html_ += "</H" + std::to_string(level) + ">\r\n";
        const int paragraphs = static_cast<int>(2 + random_.Below(5));
        for (int i = 0; i < paragraphs; ++i) Paragraph();
        if (random_.Chance(30)) Pre();
        if (random_.Chance(10)) {
            html_ += "<CENTER>";
            Paragraph();
            html_ += "</CENTER><HR>\r\n";
        }
        lineStart_ = html_.size();
    }

    Random random_;
    std::string html_;
    std::size_t lineStart_ = 0;
};

}  // namespace bench
