// Times the layout of tables with the Qt canvas and real fonts, against QTextDocument on the
// same HTML:
//   nesting  a 3 x 3 table nested 1 to 24 deep: the middle cell holds the next table, the other
//            eight a short sentence each; laid out at 800 pixels, depth by depth
//   flat     a results list of 10 000 rows of 6 columns, laid out at 800 pixels
//   print    the results list printed whole to a PDF file (A4, 1200 dpi, margins of 1 cm) by the
//            viewer control and by QTextDocument::print
// Parsing and setHtml are not timed. Times are the median of RUNS rounds (PRINT_RUNS for
// printing; an engine layout of a nesting depth fifty times a round), in processor time of the
// thread, each round every step after one another so that a busy moment of the machine falls on
// each alike (the nesting's rounds go for the engine first, then for QTextDocument); the wall
// time of printing is shown beside. A depth whose first layout takes longer
// than kTooSlowSeconds ends the nesting for that side. "engine" leaves QTextDocument out (for a
// profiler); the PDF files are kept in PDF_FOLDER when one is given.
//   tables [RUNS] [PRINT_RUNS] [both|engine] [PDF_FOLDER]
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedDocument.h"
#include "Htmlsubs/Fonts.h"
#include "Htmlsubs/SectionList.h"
#include "Pagerend.h"
#include "Readhtml/Builder.h"
#include "Timing.h"
#include "platform/core/QtText.h"
#include "platform/core/StringList.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/QtCanvas.h"
#include "platform/draw/QtDraw.h"
#include "vwPrint.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kMaxDepth = 24;
constexpr int kHalfDepth = 12;
constexpr int kRows = 10000;
constexpr int kResolution = 1200;
constexpr double kTooSlowSeconds = 5;
// An engine layout of a nesting depth takes a fraction of a millisecond: timed this many times a
// round, so that the median is not one moment's noise.
constexpr int kEngineTimesPerRound = 50;
constexpr double kMaxNestingGrowth = 2.5;  // time(24) / time(12)
constexpr double kFlatSpeedup = 5;
constexpr double kPrintSpeedup = 3;

const char* const kTableTag = "<TABLE BORDER=1 CELLPADDING=2 CELLSPACING=2>";

const char* const kSentences[] = {
    "North led the king of hearts.",  "East won with the ace.",
    "South ruffed the second round.", "West discarded a small club.",
    "Dummy played the queen.",        "The finesse lost to the king.",
    "Declarer drew trumps at once.",  "Nine tricks made the contract.",
    "The slam went one down.",        "A top for the East-West pair.",
    "The director was called twice.", "Both sides were vulnerable.",
    "The opening lead was a spade.",  "South claimed the rest.",
    "North passed the double.",       "The squeeze came at trick ten.",
};
const char* const kFirstNames[] = {"Kari",  "Per",  "Ingrid",  "Ola",  "Astrid", "Lars",
                                   "Berit", "Knut", "Sigrid",  "Arne", "Liv",    "Tor",
                                   "Marit", "Nils", "Solveig", "Odd",  "Randi",  "Geir"};
const char* const kSurnames[] = {"Hansen",   "Johansen", "Olsen",       "Larsen",  "Andersen",
                                 "Pedersen", "Nilsen",   "Kristiansen", "Jensen",  "Karlsen",
                                 "Berg",     "Haugen",   "Hagen",       "Eriksen", "Dahl"};
const char* const kClubs[] = {"Bergen BK", "Oslo BK",   "Stavanger BK", "Trondheim BK",
                              "Molde BK",  "Tromso BK", "Bodo BK",      "Lillehammer BK"};

const char* Pick(bench::Random& random, const char* const* values, std::size_t count) {
    return values[random.Below(static_cast<std::uint32_t>(count))];
}

// A 3 x 3 table at level (1 the outermost) whose middle cell holds the next level's table down
// to depth; every other cell, and the innermost middle one, holds a sentence.
void AppendNested(std::string& html, bench::Random& random, int level, int depth) {
    html += kTableTag;
    for (int row = 0; row < 3; ++row) {
        html += "\n<TR>";
        for (int column = 0; column < 3; ++column) {
            html += "<TD>";
            if (row == 1 && column == 1 && level < depth)
                AppendNested(html, random, level + 1, depth);
            else
                html += Pick(random, kSentences, std::size(kSentences));
            html += "</TD>";
        }
        html += "</TR>";
    }
    html += "</TABLE>";
}

std::string NestedHtml(int depth) {
    bench::Random random(20240611u);
    std::string html = "<HTML><HEAD><TITLE>Nested tables</TITLE></HEAD><BODY>\n";
    AppendNested(html, random, 1, depth);
    html += "\n</BODY></HTML>\n";
    return html;
}

// A results list: rank, pair number, the pair's players, club, score and percentage.
std::string FlatHtml() {
    bench::Random random(20240612u);
    std::string html =
        "<HTML><HEAD><TITLE>Results</TITLE></HEAD><BODY>\n<H2>Results of the club evening</H2>\n";
    html += kTableTag;
    html +=
        "\n<TR><TH>Rank</TH><TH>Pair</TH><TH>Players</TH><TH>Club</TH><TH>Score</TH>"
        "<TH>Percent</TH></TR>\n";
    // One draw a statement: the order of the draws, and so the document, is fixed.
    const auto name = [&](std::string& to) {
        to += Pick(random, kFirstNames, std::size(kFirstNames));
        to += ' ';
        to += Pick(random, kSurnames, std::size(kSurnames));
    };
    for (int row = 1; row <= kRows; ++row) {
        html += "<TR><TD ALIGN=RIGHT>" + std::to_string(row) + "</TD><TD ALIGN=RIGHT>";
        html += std::to_string(1 + random.Below(200)) + "</TD><TD>";
        name(html);
        html += " - ";
        name(html);
        html += "</TD><TD>";
        html += Pick(random, kClubs, std::size(kClubs));
        const std::uint32_t hundredths = 3000 + random.Below(4000);
        html += "</TD><TD ALIGN=RIGHT>" + std::to_string(hundredths / 4) + "</TD><TD ALIGN=RIGHT>" +
                std::to_string(hundredths / 100) + "." + std::to_string(hundredths / 10 % 10) +
                std::to_string(hundredths % 10) + "</TD></TR>\n";
    }
    html += "</TABLE>\n</BODY></HTML>\n";
    return html;
}

std::unique_ptr<TSectionList> ParsedDocument(const std::string& html) {
    auto document = std::make_unique<TSectionList>();
    document->SetDefaults("Times New Roman", "Courier New", 12, platform::kClBlack,
                          platform::kClBlue, platform::kClWhite);
    platform::StringList names;
    ParseHtmlBuffer(*document, names, html.data(), html.size());
    return document;
}

std::unique_ptr<QTextDocument> QtDocument(const std::string& html, const QFont& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    document->setHtml(platform::ToQString(html));
    return document;
}

// The document laid out at the benchmark's width: the engine's height in pixels.
std::int32_t EngineLayout(TSectionList& document, platform::Canvas& canvas) {
    return document.Arrange(canvas, {0, 0, kWidth}, 0).Height;
}

// setTextWidth lays the whole document out again, even at the width it has; documentSize()
// finishes what QTextDocument would otherwise leave to later.
double QtLayout(QTextDocument& document) {
    document.setTextWidth(kWidth);
    return document.documentLayout()->documentSize().height();
}

// The pages of a PDF file as Qt writes it: one page object each.
int PdfPages(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    const QByteArray mark = "/Type /Page";
    int pages = 0;
    for (qsizetype at = bytes.indexOf(mark); at >= 0; at = bytes.indexOf(mark, at + 1))
        if (at + mark.size() >= bytes.size() || bytes[at + mark.size()] != 's') ++pages;
    return pages;
}

void PrintTextDocument(QTextDocument& document, const QString& fileName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setResolution(kResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    document.print(&printer);
}

double Ms(double seconds) { return seconds * 1000; }
const char* Verdict(bool met) { return met ? "PASS" : "FAIL"; }

// Processor seconds of one call.
template <class Work>
double SecondsOf(Work work) {
    const double start = bench::ThreadSeconds();
    work();
    return bench::ThreadSeconds() - start;
}

// One depth of the nesting: both documents, their steps (none for a depth skipped) and heights.
struct Depth {
    std::unique_ptr<TSectionList> Engine;
    std::unique_ptr<QTextDocument> Qt;
    std::int32_t EngineHeight = 0;
    double QtHeight = 0;
    std::unique_ptr<bench::Step> EngineStep, QtStep;
    bool EngineOnce = false, QtOnce = false;  // too slow to repeat
};

// A depth's median and its growth over the depth before, or that it was skipped; a figure of
// one layout only is marked *.
void PrintSide(bench::Step* at, bool once, bench::Step* before, int width) {
    if (!at) {
        std::printf(" %*s %7s", width, "skipped", "-");
        return;
    }
    std::printf(" %*.3f%s", width - 1, Ms(at->Median()), once ? "*" : " ");
    if (before)
        std::printf(" %7.2f", at->Median() / before->Median());
    else
        std::printf(" %7s", "-");
}

void PrintNestingRow(int depth, Depth& at, Depth* before) {
    std::printf("%5d", depth);
    PrintSide(at.EngineStep.get(), at.EngineOnce, before ? before->EngineStep.get() : nullptr, 11);
    PrintSide(at.QtStep.get(), at.QtOnce, before ? before->QtStep.get() : nullptr, 16);
    if (at.EngineStep && at.QtStep)
        std::printf(" %9.1fx", at.QtStep->Median() / at.EngineStep->Median());
    std::printf("\n");
}

// Nesting: the documents of every depth, parsed beforehand; RUNS rounds over all depths.
// Without a font, QTextDocument is left out.
bool Nesting(int runs, platform::Canvas& canvas, const QFont* font) {
    std::vector<Depth> depths(kMaxDepth + 1);
    for (int d = 1; d <= kMaxDepth; ++d) {
        const std::string html = NestedHtml(d);
        depths[d].Engine = ParsedDocument(html);
        if (font) depths[d].Qt = QtDocument(html, *font);
    }
    // A first layout of each depth warms the caches and is not counted; one too slow to repeat
    // is the only figure of its depth, and the deeper ones are skipped.
    const auto none = [] {};
    std::vector<bench::Step*> engineSteps, qtSteps;  // those to repeat
    const auto firstLayout = [&](std::unique_ptr<bench::Step>& step, bool& once,
                                 std::vector<bench::Step*>& repeated,
                                 std::function<void()> layout) {
        step = std::make_unique<bench::Step>("layout", none, layout, none);
        const double seconds = SecondsOf(layout);
        once = seconds >= kTooSlowSeconds;
        if (once)
            step->Seconds.push_back(seconds);
        else
            repeated.push_back(step.get());
        return !once;
    };
    bool engineGoesOn = true, qtGoesOn = font != nullptr;
    for (int d = 1; d <= kMaxDepth; ++d) {
        Depth& at = depths[d];
        if (engineGoesOn)
            engineGoesOn = firstLayout(at.EngineStep, at.EngineOnce, engineSteps, [&at, &canvas] {
                at.EngineHeight = EngineLayout(*at.Engine, canvas);
            });
        if (qtGoesOn)
            qtGoesOn = firstLayout(at.QtStep, at.QtOnce, qtSteps,
                                   [&at] { at.QtHeight = QtLayout(*at.Qt); });
    }
    // The engine's depths in rounds of their own, one depth right after the other: between
    // QTextDocument's layouts of seconds, each burst of a depth would start on cold caches, and
    // a busy moment of the machine would fall on some depths only, unlike the ratio of two
    // depths that the target is about.
    for (int run = 0; run < runs; ++run)
        for (bench::Step* step : engineSteps)
            for (int time = 0; time < kEngineTimesPerRound; ++time) step->Time();
    for (int run = 0; run < runs; ++run)
        for (bench::Step* step : qtSteps) step->Time();

    std::printf(
        "nesting: a 3 x 3 table nested 1 to %d deep, the middle cell holding the next table, "
        "the other eight a sentence each\n",
        kMaxDepth);
    std::printf("%5s %11s %7s %16s %7s %10s\n", "depth", "engine ms", "growth", "QTextDocument ms",
                "growth", "Qt/engine");
    for (int d = 1; d <= kMaxDepth; ++d)
        PrintNestingRow(d, depths[d], d > 1 ? &depths[d - 1] : nullptr);
    if (!engineGoesOn || (font && !qtGoesOn))
        std::printf("* one layout only, over %.0f s; the deeper ones skipped\n", kTooSlowSeconds);
    Depth &half = depths[kHalfDepth], &full = depths[kMaxDepth];
    for (const int d : {kHalfDepth, kMaxDepth}) {
        std::printf("depth %d: engine %d px high", d, depths[d].EngineHeight);
        if (depths[d].QtStep) std::printf(", QTextDocument %.0f px", depths[d].QtHeight);
        std::printf("\n");
    }
    const bool measured = half.EngineStep && full.EngineStep;
    const double growth = measured ? full.EngineStep->Median() / half.EngineStep->Median() : 0;
    if (measured)
        std::printf("engine time(%d)/time(%d) = %.2f (target at most %.1f): %s\n", kMaxDepth,
                    kHalfDepth, growth, kMaxNestingGrowth, Verdict(growth <= kMaxNestingGrowth));
    else
        std::printf("engine time(%d)/time(%d): not measured (target at most %.1f): %s\n", kMaxDepth,
                    kHalfDepth, kMaxNestingGrowth, Verdict(false));
    return measured && growth <= kMaxNestingGrowth;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int printRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const bool withQt = argc <= 3 || std::string(argv[3]) != "engine";

    platform::Bitmap screen(kWidth, kHeight);
    platform::QtCanvas canvas(screen);
    TSectionList defaults;
    defaults.SetDefaults("Times New Roman", "Courier New", 12, platform::kClBlack,
                         platform::kClBlue, platform::kClWhite);
    TMyFont plain;
    plain.ApplyDefaults(defaults, defaults.BaseFontColor);
    // In points, so that QTextDocument::print scales it to the printer as the engine's mapping
    // does (in pixels it comes out a few hundredths of an inch high); on the screen of 96 dpi it
    // is the engine's 16 pixels.
    QFont font = platform::ToQFont(plain);
    font.setPointSize(12);

    std::printf(
        "tables: layout at %d pixels with the Qt canvas and real fonts, against QTextDocument; "
        "median of %d rounds (the engine's nesting layouts %d times a round; printing %d "
        "rounds), processor time of the thread\n\n",
        kWidth, runs, kEngineTimesPerRound, printRuns);
    const bool nestingMet = Nesting(runs, canvas, withQt ? &font : nullptr);

    // Flat: one results list, laid out by both.
    const std::string flat = FlatHtml();
    const std::unique_ptr<TSectionList> flatDocument = ParsedDocument(flat);
    const std::unique_ptr<QTextDocument> flatQt = withQt ? QtDocument(flat, font) : nullptr;
    std::int32_t flatHeight = EngineLayout(*flatDocument, canvas);
    double flatQtHeight = withQt ? QtLayout(*flatQt) : 0;
    const auto none = [] {};
    bench::Step flatEngine{"flat engine", none,
                           [&] { flatHeight = EngineLayout(*flatDocument, canvas); }, none};
    bench::Step flatQtStep{"flat qt", none, [&] { flatQtHeight = QtLayout(*flatQt); }, none};
    for (int run = 0; run < runs; ++run) {
        flatEngine.Time();
        if (withQt) flatQtStep.Time();
    }
    std::printf("\nflat: a results list of %d rows x 6 columns (%.2f MB of HTML)\n", kRows,
                static_cast<double>(flat.size()) / 1e6);
    std::printf("engine          %10.1f ms  (%d px high)\n", Ms(flatEngine.Median()), flatHeight);
    const double flatRatio = withQt ? flatQtStep.Median() / flatEngine.Median() : 0;
    if (withQt) {
        std::printf("QTextDocument   %10.1f ms  (%.0f px high)\n", Ms(flatQtStep.Median()),
                    flatQtHeight);
        std::printf("QTextDocument/engine = %.1fx (target at least %.0fx): %s\n", flatRatio,
                    kFlatSpeedup, Verdict(flatRatio >= kFlatSpeedup));
    }

    // Print: the same list, every page, by the viewer control and by QTextDocument.
    QTemporaryDir temporary;
    const QDir folder(argc > 4 ? QString::fromLocal8Bit(argv[4]) : temporary.path());
    const std::string pdf = folder.filePath("engine.pdf").toStdString();
    const QString qtPdf = folder.filePath("qt.pdf");
    TPagerender viewer;
    viewer.resize(kWidth, kHeight);
    viewer.PrintMarginLeft = viewer.PrintMarginRight = viewer.PrintMarginTop =
        viewer.PrintMarginBottom = 1.0;
    viewer.show();
    QApplication::processEvents();
    viewer.ShowHtmlBuffer(flat.data(), flat.size());
    std::unique_ptr<TvwPrinter> printer;
    bench::Step print{"print", [&] { printer = std::make_unique<TvwPrinter>(pdf, kResolution); },
                      [&] { viewer.PrintPagesOn(*printer, 1, kLastPossiblePage); },
                      [&] { printer.reset(); }};
    bench::Step qtPrint{"qt print", none, [&] { PrintTextDocument(*flatQt, qtPdf); }, none};
    for (int run = 0; run < printRuns; ++run) {
        print.Time();
        if (withQt) qtPrint.Time();
    }
    std::printf("\nprint: the results list to PDF, A4 at %d dpi, margins of 1 cm, every page\n",
                kResolution);
    std::printf("engine          %10.1f ms  (wall %.1f ms; %d pages, %d in the PDF)\n",
                Ms(print.Median()), Ms(print.WallMedian()), viewer.PrintedPages(),
                PdfPages(QString::fromStdString(pdf)));
    if (!withQt) return 0;
    const double printRatio = qtPrint.Median() / print.Median();
    std::printf("QTextDocument   %10.1f ms  (wall %.1f ms; %d pages in the PDF)\n",
                Ms(qtPrint.Median()), Ms(qtPrint.WallMedian()), PdfPages(qtPdf));
    std::printf("QTextDocument/engine = %.1fx, wall %.1fx (target at least %.0fx): %s\n",
                printRatio, qtPrint.WallMedian() / print.WallMedian(), kPrintSpeedup,
                Verdict(printRatio >= kPrintSpeedup));

    std::printf("\ntargets: nesting %s, flat %s, print %s\n", Verdict(nestingMet),
                Verdict(flatRatio >= kFlatSpeedup), Verdict(printRatio >= kPrintSpeedup));
    return 0;
}
