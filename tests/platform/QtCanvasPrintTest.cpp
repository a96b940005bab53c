// Pictures on a 1200-dpi PDF page, as printing draws them: looked at through pdftoppm.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/draw/QtCanvas.h"
#include "platform/draw/QtDraw.h"

using namespace platform;

namespace {

constexpr int kWidth = 640, kHeight = 428;

Bitmap Photo() {
    Bitmap picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) picture.SetPixel(x, y, x < kWidth / 2 ? kClRed : kClBlue);
    return picture;
}

// Transparent (1) in its top half.
Bitmap TopHalfMask() {
    Bitmap mask = Bitmap::Monochrome(kWidth, kHeight);
    for (int y = 0; y < kHeight / 2; ++y)
        for (int x = 0; x < kWidth; ++x) mask.SetPixel(x, y, kClWhite);
    return mask;
}

// The pages at 24 dpi: one screen pixel at 96 dpi is a quarter of a page pixel.
std::vector<QImage> Render(const QString& pdf, const QTemporaryDir& dir, int pages) {
    QProcess::execute("pdftoppm", {"-r", "24", "-png", pdf, dir.filePath("page")});
    std::vector<QImage> images;
    for (int page = 1; page <= pages; ++page)
        images.emplace_back(dir.filePath(QString("page-%1.png").arg(page)));
    return images;
}

// The colour at a point of the picture, given in screen pixels from its top left; the PDF
// renderer may be a step off in a channel.
TColor At(const QImage& page, int x, int y) {
    const QColor colour = page.pixelColor(x / 4, y / 4);
    auto snap = [](int level) { return level < 16 ? 0 : level > 239 ? 255 : level; };
    return RGB(snap(colour.red()), snap(colour.green()), snap(colour.blue()));
}

}  // namespace

TEST(QtCanvasPrinting, PicturesWithAndWithoutMaskReachEachPageAt1200Dpi) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pictures.pdf");
    const Bitmap photo = Photo(), mask = TopHalfMask();
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QtCanvas canvas(painter, false);
        canvas.SetMapping({96, 96}, {1200, 1200});  // screen pixels onto printer dots
        canvas.StretchDraw({0, 0, kWidth, kHeight}, photo, RasterOp::Copy);
        canvas.NewPage();
        // As the viewer prints a transparent picture: the picture, then its mask ORed over it.
        canvas.StretchDraw({0, 0, kWidth, kHeight}, photo, RasterOp::Copy);
        canvas.StretchDraw({0, 0, kWidth, kHeight}, mask, RasterOp::Or);
    }
    const std::vector<QImage> pages = Render(pdf, dir, 2);
    ASSERT_FALSE(pages[0].isNull());
    ASSERT_FALSE(pages[1].isNull());
    EXPECT_EQ(At(pages[0], 100, 100), kClRed);
    EXPECT_EQ(At(pages[0], 500, 300), kClBlue);
    EXPECT_EQ(At(pages[0], 700, 100), kClWhite);  // beside the picture: paper
    EXPECT_EQ(At(pages[1], 100, 100), kClWhite);  // transparent parts print white
    EXPECT_EQ(At(pages[1], 500, 100), kClWhite);
    EXPECT_EQ(At(pages[1], 100, 300), kClRed);
    EXPECT_EQ(At(pages[1], 500, 300), kClBlue);
}
