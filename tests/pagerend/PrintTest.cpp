// Printing to PDF files: pages, ranges, page breaks, margins, headers, and jobs that must end.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "Fixture.h"
#include "Form1.h"
#include "platform/core/Errors.h"
#include "tests/viewer/TestPictures.h"
#include "vwPrint.h"

namespace {

class PrintTest : public ViewerTest {
  protected:
    PrintTest() {
        FViewer->PrintMarginLeft = FViewer->PrintMarginRight = FViewer->PrintMarginTop =
            FViewer->PrintMarginBottom = 1.0;
    }

    std::string Print(const std::string& html, int from, int to, TUnprintable unprintable = {}) {
        FViewer->ShowHtmlBuffer(html.data(), html.size());
        const std::string pdf = FDir.filePath("out.pdf").toStdString();
        QFile::remove(QString::fromStdString(pdf));
        TvwPrinter printer(pdf, 1200);
        printer.Unprintable = unprintable;
        FViewer->PrintPagesOn(printer, from, to);
        return pdf;
    }

    static int Pages(const std::string& pdf) {
        QProcess info;
        info.start("pdfinfo", {QString::fromStdString(pdf)});
        info.waitForFinished();
        for (const QString& line : QString(info.readAllStandardOutput()).split('\n'))
            if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
        return 0;
    }

    // The first page at 254 dots an inch: a centimetre is 100 pixels.
    static QImage FirstPage(const std::string& pdf, const QTemporaryDir& dir) {
        const QString stem = dir.filePath("page");
        QProcess::execute("pdftoppm", {"-r", "254", "-f", "1", "-l", "1", "-png", "-singlefile",
                                       QString::fromStdString(pdf), stem});
        return QImage(stem + ".png");
    }

    static QStringList Words(const std::string& pdf) {
        QProcess text;
        text.start("pdftotext", {QString::fromStdString(pdf), "-"});
        text.waitForFinished();
        return QString(text.readAllStandardOutput())
            .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    }

    static QRect Ink(const QImage& page) {
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        return ink;
    }
};

TEST_F(PrintTest, PagesRangesAndPageBreaks) {
    const std::string twoPages = Lines(60);  // 60 lines of about 17 pixels: two A4 pages
    EXPECT_EQ(Pages(Print(twoPages, 1, 9999)), 2);
    EXPECT_EQ(FViewer->PrintedPages(), 2);
    EXPECT_EQ(Pages(Print(twoPages, 2, 2)), 1);
    EXPECT_EQ(Pages(Print("a<PAGE>b<PAGE>c", 1, 9999)), 3);
    // A range past the last page aborts the job: no file at all.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Print("a", 3, 4))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Print("a", 2, 2))));
    EXPECT_EQ(FViewer->PrintedPages(), 1);
    EXPECT_EQ(TvwPrinter::SetCurrent(nullptr), nullptr);  // no printer was current before
}

TEST_F(PrintTest, APdfThatCannotBeWrittenIsAnErrorAndLeavesNoPart) {
    FViewer->ShowHtmlBuffer("a", 1);
    const std::string taken = FDir.filePath("taken").toStdString();
    QDir(FDir.path()).mkdir("taken");  // a folder holds the name
    {
        TvwPrinter printer(taken, 1200);
        EXPECT_THROW(FViewer->PrintPagesOn(printer, 1, 9999), platform::EPrinter);
        EXPECT_FALSE(printer.IsPrinting);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(taken + ".part")));
    TvwPrinter nowhere(FDir.filePath("no/such/folder.pdf").toStdString(), 1200);
    try {
        FViewer->PrintPagesOn(nowhere, 1, 9999);
        FAIL() << "no error";
    } catch (const platform::EPrinter& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot write", 0), 0u) << error.what();
    }
    EXPECT_FALSE(FViewer->Busy());
}

// Every line is on one page only: a page does not draw again the lines of the page before
// (hidden by the clip on paper, they were found twice in a PDF's text), whether they end it in
// a paragraph, in a table's row that crosses the page end or in a list.
TEST_F(PrintTest, APdfsTextHoldsEachLineOnce) {
    std::string html;
    for (int i = 0; i < 1200; ++i) html += "w" + std::to_string(i) + " ";
    html += "<TABLE BORDER><TR><TD>";
    for (int i = 0; i < 150; ++i) html += "t" + std::to_string(i) + "<BR>";
    html += "<TD>right</TABLE><UL>";
    for (int i = 0; i < 80; ++i) html += "<LI>i" + std::to_string(i);
    html += "</UL>";
    const QStringList words = Words(Print(html, 1, 9999));
    ASSERT_GE(Pages(FDir.filePath("out.pdf").toStdString()), 4);
    for (const char* prefix : {"w", "t", "i"})
        for (int i = 0; i < (*prefix == 'w' ? 1200 : *prefix == 't' ? 150 : 80); ++i) {
            const QString word = prefix + QString::number(i);
            EXPECT_EQ(words.count(word), 1) << word.toStdString();
        }
}

// Pictures go into a PDF without loss, at their own resolution: a GIF keeps its pure colours.
TEST_F(PrintTest, APrintedGifKeepsItsExactColours) {
    pictures::Gif gif;
    gif.Width = gif.Height = 4;
    gif.Palette = {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 0)};
    gif.Indexes = {0, 1, 0, 1, 2, 3, 2, 3, 0, 1, 0, 1, 2, 3, 2, 3};
    const std::string file = pictures::Write(FDir, "checks.gif", pictures::Encode(gif));
    const std::string html = "<IMG SRC=\"" + file + "\" WIDTH=96 HEIGHT=96>";
    const QImage page = FirstPage(Print(html, 1, 1), FDir);
    ASSERT_FALSE(page.isNull());
    const QRect picture = Ink(page);
    ASSERT_NEAR(picture.width(), 254, 2);  // an inch
    const QRgb expected[] = {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 0)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Each picture pixel is 63.5 page pixels: its middle, and near its edges.
            const QPoint middle = picture.topLeft() + QPoint(x * 254 / 4 + 32, y * 254 / 4 + 32);
            for (const QPoint at : {middle, middle + QPoint(-28, -28), middle + QPoint(28, 28)})
                EXPECT_EQ(page.pixel(at), expected[gif.Indexes[y * 4 + x]])
                    << x << "," << y << " at " << at.x() << "," << at.y();
        }
}

// A window made narrower while a copy is printed is laid out for its width once the job ends.
TEST_F(PrintTest, AResizeDuringAPrintIsLaidOutAfterIt) {
    FViewer->show();
    std::string text;
    for (int i = 0; i < 300; ++i) text += "word ";
    FViewer->ShowHtmlBuffer(text.data(), text.size());
    const int wide = FViewer->DocHeight();
    FViewer->OnPrintHeader = [&](TPagerender& sender, platform::Canvas&, int, int, int, bool&) {
        sender.resize(200, 300);
    };
    const std::string pdf = FDir.filePath("out.pdf").toStdString();
    TvwPrinter printer(pdf, 1200);
    FViewer->PrintPagesOn(printer, 1, 1);
    QCoreApplication::processEvents();
    EXPECT_GT(FViewer->DocHeight(), wide);
    const int narrow = FViewer->DocHeight();
    FViewer->ShowHtmlBuffer(text.data(), text.size());
    EXPECT_EQ(FViewer->DocHeight(), narrow);
}

TEST_F(PrintTest, MarginsAreMeasuredFromThePaperEdgeAndFromTheUnprintableBorder) {
    QImage page = FirstPage(Print("<P>Hello", 1, 1), FDir);
    ASSERT_FALSE(page.isNull());
    QRect ink = Ink(page);
    // The band starts 1 cm from the paper's edges (the glyph's own bearing aside).
    EXPECT_GE(ink.left(), 100);
    EXPECT_LE(ink.left(), 100 + 6);
    EXPECT_GE(ink.top(), 100);
    EXPECT_LE(ink.top(), 100 + 60);
    // A printer whose printable area starts 0.5 cm in: the text stays 1 cm from the paper.
    TUnprintable border;
    border.OffsetX = border.OffsetY = 236;  // 0.5 cm at 1200 dots an inch
    page = FirstPage(Print("<P>Hello", 1, 1, border), FDir);
    ink = Ink(page);
    EXPECT_GE(ink.left(), 50);  // on a PDF the device has no border: the band moves out
    EXPECT_LE(ink.left(), 50 + 6);
}

TEST_F(PrintTest, AHeaderMayStopThePrint) {
    int headers = 0, width = 0, height = 0;
    FViewer->OnPrintHeader = [&](TPagerender&, platform::Canvas& canvas, int page, int w, int h,
                                 bool& stop) {
        ++headers;
        width = w;
        height = h;
        canvas.TextOut(0, 0, "Side " + std::to_string(page));
        stop = page == 1;
    };
    EXPECT_EQ(Pages(Print(Lines(60), 1, 9999)), 1);
    EXPECT_EQ(headers, 1);
    EXPECT_NEAR(width, 794, 1);  // A4 in screen pixels
    EXPECT_EQ(height, 38);       // the top margin: 1 cm
}

TEST_F(PrintTest, EveryPrintEndsAndNeedsRoomOnThePage) {
    // A picture taller than a page cannot move to the next page: each page still moves on.
    const std::string tall = "<IMG SRC=x WIDTH=10 HEIGHT=5000>after";
    FViewer->SetOnBitmapRequest(
        [](const std::string&, std::unique_ptr<platform::Bitmap>& bitmap, platform::TColor&) {
            bitmap = std::make_unique<platform::Bitmap>(10, 10);
        });
    const int pages = Pages(Print(tall, 1, 9999));
    EXPECT_GE(pages, 5);
    EXPECT_LE(pages, 7);
    FViewer->PrintMarginTop = FViewer->PrintMarginBottom = 15.0;  // no height left
    EXPECT_THROW(Print("a", 1, 9999), platform::EPrinter);
    EXPECT_FALSE(FViewer->Busy());
    FViewer->ClearDocument();
    const std::string pdf = FDir.filePath("empty.pdf").toStdString();
    TvwPrinter printer(pdf, 1200);
    FViewer->PrintPagesOn(printer, 1, 9999);  // nothing to print: no job
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

// Text beside a picture as wide or as tall as the range starts near its end: it is drawn
// without an overflow (the sanitizers would stop the test) and the pages come out.
TEST_F(PrintTest, TextBesideAPictureAsLargeAsTheRangePrints) {
    FViewer->SetOnBitmapRequest(
        [](const std::string&, std::unique_ptr<platform::Bitmap>& bitmap, platform::TColor&) {
            bitmap = std::make_unique<platform::Bitmap>(10, 10);
        });
    for (const char* html :
         {"<IMG SRC=x WIDTH=2147483647 HEIGHT=10>text <U>under</U> <S>struck</S>",
          "text<IMG SRC=x WIDTH=2147483647> more text",
          "<IMG SRC=x WIDTH=2147483647 ALIGN=LEFT>text",
          "<IMG SRC=x HEIGHT=2147483647 ALIGN=LEFT>text", "<IMG SRC=x HEIGHT=2147483647>text",
          "<IMG SRC=x WIDTH=2147483647 HEIGHT=2147483647>text",
          "<PRE><IMG SRC=x WIDTH=2147483647>text</PRE>",
          "<TABLE WIDTH=\"2147483647%\"><TR><TD>text<TD><IMG SRC=x "
          "WIDTH=\"2147483647%\">more</TABLE>"})
        EXPECT_GE(Pages(Print(html, 1, 2)), 1) << html;
}

// "pagerend FILE P" prints the whole file on the current printer and closes its window.
TEST_F(PrintTest, APrintRunPrintsEverythingAndEnds) {
    const std::string file = Write("run.htm", Lines(20) + "<PAGE>" + Lines(20) + "<PAGE>end");
    const std::string pdf = FDir.filePath("run.pdf").toStdString();
    TvwPrinter printer(pdf, 1200);
    printer.MakeCurrent();
    TForm1 form({"pagerend", file, "P"});
    form.show();
    QElapsedTimer waited;
    waited.start();
    while (form.isVisible() && waited.elapsed() < 10000) QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Pages(pdf), 3);
    EXPECT_TRUE(FScript->Boxes.empty());
}

}  // namespace
