// Times the HTML reader on a generated 5 MB HTML 3.2 document (headings, paragraphs, font
// changes, links, anchors, entities, PRE blocks and comments, the same bytes on every run): the
// tokenizer alone (symbols only), the whole reader into the document model, and
// QTextDocument::setHtml on the same text decoded from Windows-1252 beforehand. Each is timed
// RUNS times in rounds of all three, in processor time of the thread; prints the median MB/s
// (1 MB = 1 000 000 bytes) of each and their ratios.
//   parse [RUNS] [MEGABYTES] [tokenizer|reader|qt]   (the last one times only that step, for a
//   profiler)
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Htmlsubs/SectionList.h"
#include "Readhtml/Builder.h"
#include "Readhtml/Tokenizer.h"
#include "platform/core/QtText.h"
#include "platform/core/StringList.h"

namespace {

// Seconds of processor time of this thread: other programs on a busy machine do not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

// One timed step; setUp and tearDown are not timed.
struct Step {
    const char* name;
    std::function<void()> setUp, run, tearDown;
    std::vector<double> seconds;

    void Time() {
        setUp();
        const double start = ThreadSeconds();
        run();
        seconds.push_back(ThreadSeconds() - start);
        tearDown();
    }
    double Median() {
        std::sort(seconds.begin(), seconds.end());
        return seconds.empty() ? 0 : seconds[seconds.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const double megabytes = argc > 2 ? std::max(0.01, std::atof(argv[2])) : 5.0;
    const std::string only = argc > 3 ? argv[3] : "";

    const std::string html = Generator(static_cast<std::size_t>(megabytes * 1e6)).Html();
    const double size = static_cast<double>(html.size()) / 1e6;
    std::printf("document: %.2f MB; %d rounds, median of each\n", size, runs);

    std::size_t symbols = 0;
    TAttributeList attributes;
    Step tokenizer{"tokenizer",
                   [] {},
                   [&] {
                       SetAttributeList(&attributes);
                       SetBufferSource(html.data(), html.size());
                       NextChar();
                       symbols = 0;
                       do {
                           NextSymbol();
                           ++symbols;
                       } while (Sym() != EndOfText);
                   },
                   [] {
                       SetAttributeList(nullptr);
                       EndSource();
                   },
                   {}};

    std::unique_ptr<TSectionList> document;
    platform::StringList names;
    std::size_t blocks = 0;
    Step reader{"reader",
                [&] {
                    document = std::make_unique<TSectionList>();
                    document->SetDefaults("Times New Roman", "Courier New", 12, platform::clBlack,
                                          platform::clBlue, platform::clWhite);
                    names.Clear();
                },
                [&] { ParseHtmlBuffer(*document, names, html.data(), html.size()); },
                [&] {
                    blocks = document->Count();
                    document.reset();
                },
                {}};

    const QString text = platform::ToQString(html);
    std::unique_ptr<QTextDocument> qtDocument;
    int qtBlocks = 0;
    Step qt{"qt",
            [&] { qtDocument = std::make_unique<QTextDocument>(); },
            [&] { qtDocument->setHtml(text); },
            [&] {
                qtBlocks = qtDocument->blockCount();
                qtDocument.reset();
            },
            {}};

    // Rounds of all three, so that a busy moment of the machine falls on each alike.
    for (int round = 0; round < runs; ++round)
        for (Step* step : {&tokenizer, &reader, &qt})
            if (only.empty() || only == step->name) step->Time();

    const auto rate = [&](Step& step) { return size / step.Median(); };
    if (only.empty() || only == tokenizer.name)
        std::printf("tokenizer      %9.1f MB/s  %zu symbols\n", rate(tokenizer), symbols);
    if (only.empty() || only == reader.name)
        std::printf("reader         %9.1f MB/s  %zu blocks, %d anchors\n", rate(reader), blocks,
                    names.Count());
    if (only.empty() || only == qt.name)
        std::printf("QTextDocument  %9.1f MB/s  %d blocks\n", rate(qt), qtBlocks);
    if (!only.empty()) return 0;
    const double readerRatio = qt.Median() / reader.Median();
    std::printf("tokenizer / QTextDocument %6.1fx\n", qt.Median() / tokenizer.Median());
    std::printf("reader / QTextDocument    %6.1fx  (target 10x: %s)\n", readerRatio,
                readerRatio >= 10 ? "met" : "missed");
    std::printf("tokenizer target 200 MB/s: %s\n", rate(tokenizer) >= 200 ? "met" : "missed");
}
