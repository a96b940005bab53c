// Times the viewer control on the generated 5 MB document of the reader benchmark, in a shown
// 800 x 600 window (offscreen unless QT_QPA_PLATFORM says otherwise):
//   first screen   load the buffer, lay it out and paint the first screen
//   repaint        paint one whole screen scrolled to the middle
//   scroll 100     the Down key 100 times, each followed by its paint (the uncovered strip)
//   print 100      pages 1 to 100 to a PDF file (A4, 1200 dpi, margins of 1 cm)
// and QTextDocument on the same text: setHtml, layout at the same width and drawContents of one
// screen, and printing pages 1 to 100 to a PDF file. Times are the median of RUNS (of ten repaints
// a round for the repaint, so short that one round alone is mostly noise), in processor time of
// the thread, with the wall time of printing beside it.
//   viewer [RUNS] [MEGABYTES]
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "GeneratedDocument.h"
#include "Pagerend.h"
#include "Timing.h"
#include "platform/core/QtText.h"
#include "vwPrint.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPrintedPages = 100;
constexpr int kRepaintsPerRound = 10;

std::unique_ptr<TPagerender> ShownViewer() {
    auto viewer = std::make_unique<TPagerender>();
    viewer->resize(kWidth, kHeight);
    viewer->PrintMarginLeft = viewer->PrintMarginRight = viewer->PrintMarginTop =
        viewer->PrintMarginBottom = 1.0;
    viewer->show();
    QApplication::processEvents();
    return viewer;
}

void PressDown(TPagerender& viewer) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &press);
    QApplication::processEvents();
}

void PrintTextDocument(QTextDocument& document, const QString& fileName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setResolution(1200);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setFromTo(1, kPrintedPages);
    document.print(&printer);
}

double Ms(double seconds) { return seconds * 1000; }

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const double megabytes = argc > 2 ? std::max(0.01, std::atof(argv[2])) : 5.0;
    const std::string html = bench::Generator(static_cast<std::size_t>(megabytes * 1e6)).Html();
    std::printf("document: %.2f MB; window %d x %d; %d rounds, median of each\n",
                static_cast<double>(html.size()) / 1e6, kWidth, kHeight, runs);
    QTemporaryDir folder;
    const std::string pdf = folder.filePath("out.pdf").toStdString();

    std::unique_ptr<TPagerender> viewer;
    const auto none = [] {};
    bench::Step firstScreen{"first screen", [&] { viewer = ShownViewer(); },
                            [&] {
                                viewer->ShowHtmlBuffer(html.data(), html.size());
                                viewer->repaint();
                            },
                            none};
    bench::Step repaint{"repaint",
                        [&] {
                            viewer->ScrollToY(viewer->DocHeight() / 2);
                            QApplication::processEvents();
                        },
                        [&] { viewer->PaintPanel().repaint(); }, none};
    bench::Step scroll{"scroll", none,
                       [&] {
                           for (int i = 0; i < 100; ++i) PressDown(*viewer);
                       },
                       none};
    std::unique_ptr<TvwPrinter> printer;
    bench::Step print{"print", [&] { printer = std::make_unique<TvwPrinter>(pdf, 1200); },
                      [&] { viewer->PrintPagesOn(*printer, 1, kPrintedPages); },
                      [&] { printer.reset(); }};

    const QString text = platform::ToQString(html);
    std::unique_ptr<QTextDocument> qtDocument;
    QImage screen(kWidth, kHeight, QImage::Format_RGB32);
    bench::Step qtFirstScreen{"qt first screen",
                              [&] { qtDocument = std::make_unique<QTextDocument>(); },
                              [&] {
                                  qtDocument->setHtml(text);
                                  qtDocument->setTextWidth(kWidth);
                                  qtDocument->documentLayout()->documentSize();
                                  screen.fill(Qt::white);
                                  QPainter painter(&screen);
                                  qtDocument->drawContents(&painter, QRectF(0, 0, kWidth, kHeight));
                              },
                              none};
    const QString qtPdf = folder.filePath("qt.pdf");
    bench::Step qtPrint{"qt print", none, [&] { PrintTextDocument(*qtDocument, qtPdf); }, none};

    for (int round = 0; round < runs; ++round)
        for (bench::Step* step :
             {&firstScreen, &repaint, &scroll, &print, &qtFirstScreen, &qtPrint})
            for (int time = 0; time < (step == &repaint ? kRepaintsPerRound : 1); ++time)
                step->Time();

    std::printf("first screen      %9.1f ms  (document %d pixels high)\n", Ms(firstScreen.Median()),
                viewer->DocHeight());
    std::printf("repaint           %9.3f ms\n", Ms(repaint.Median()));
    std::printf("scroll 100 lines  %9.1f ms  (%.3f ms a line)\n", Ms(scroll.Median()),
                Ms(scroll.Median()) / 100);
    std::printf("print 100 pages   %9.1f ms  (wall %.1f ms; %d pages laid out)\n",
                Ms(print.Median()), Ms(print.WallMedian()), viewer->PrintedPages());
    std::printf("QTextDocument first screen %9.1f ms\n", Ms(qtFirstScreen.Median()));
    std::printf("QTextDocument print 100    %9.1f ms  (wall %.1f ms)\n", Ms(qtPrint.Median()),
                Ms(qtPrint.WallMedian()));
    const double ratio = qtFirstScreen.Median() / firstScreen.Median();
    std::printf("first screen / QTextDocument %6.1fx  (target 5x: %s)\n", ratio,
                ratio >= 5 ? "met" : "missed");
    std::printf("repaint target 1 ms: %s\n", repaint.Median() < 0.001 ? "met" : "missed");
    std::printf("print target 2 s: %s\n", print.WallMedian() < 2 ? "met" : "missed");
}
