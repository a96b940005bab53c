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
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GeneratedDocument.h"
#include "Htmlsubs/SectionList.h"
#include "Readhtml/Builder.h"
#include "Readhtml/Tokenizer.h"
#include "Timing.h"
#include "platform/core/QtText.h"
#include "platform/core/StringList.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const double megabytes = argc > 2 ? std::max(0.01, std::atof(argv[2])) : 5.0;
    const std::string only = argc > 3 ? argv[3] : "";

    const std::string html = bench::Generator(static_cast<std::size_t>(megabytes * 1e6)).Html();
    const double size = static_cast<double>(html.size()) / 1e6;
    std::printf("document: %.2f MB; %d rounds, median of each\n", size, runs);

    std::size_t symbols = 0;
    TAttributeList attributes;
    bench::Step tokenizer{"tokenizer", [] {},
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
                          }};

    std::unique_ptr<TSectionList> document;
    platform::StringList names;
    std::size_t blocks = 0;
    bench::Step reader{"reader",
                       [&] {
                           document = std::make_unique<TSectionList>();
                           document->SetDefaults("Times New Roman", "Courier New", 12,
                                                 platform::kClBlack, platform::kClBlue,
                                                 platform::kClWhite);
                           names.Clear();
                       },
                       [&] { ParseHtmlBuffer(*document, names, html.data(), html.size()); },
                       [&] {
                           blocks = document->Count();
                           document.reset();
                       }};

    const QString text = platform::ToQString(html);
    std::unique_ptr<QTextDocument> qtDocument;
    int qtBlocks = 0;
    bench::Step qt{"qt", [&] { qtDocument = std::make_unique<QTextDocument>(); },
                   [&] { qtDocument->setHtml(text); },
                   [&] {
                       qtBlocks = qtDocument->blockCount();
                       qtDocument.reset();
                   }};

    // Rounds of all three, so that a busy moment of the machine falls on each alike.
    for (int round = 0; round < runs; ++round)
        for (bench::Step* step : {&tokenizer, &reader, &qt})
            if (only.empty() || only == step->Name) step->Time();

    const auto rate = [&](bench::Step& step) { return size / step.Median(); };
    if (only.empty() || only == tokenizer.Name)
        std::printf("tokenizer      %9.1f MB/s  %zu symbols\n", rate(tokenizer), symbols);
    if (only.empty() || only == reader.Name)
        std::printf("reader         %9.1f MB/s  %zu blocks, %d anchors\n", rate(reader), blocks,
                    names.Count());
    if (only.empty() || only == qt.Name)
        std::printf("QTextDocument  %9.1f MB/s  %d blocks\n", rate(qt), qtBlocks);
    if (!only.empty()) return 0;
    const double readerRatio = qt.Median() / reader.Median();
    std::printf("tokenizer / QTextDocument %6.1fx\n", qt.Median() / tokenizer.Median());
    std::printf("reader / QTextDocument    %6.1fx  (target 10x: %s)\n", readerRatio,
                readerRatio >= 10 ? "met" : "missed");
    std::printf("tokenizer target 200 MB/s: %s\n", rate(tokenizer) >= 200 ? "met" : "missed");
}
