// The viewer control: loading, anchors, properties, scroll bars, the position mark.
#include <QTest>
#include <QWheelEvent>

#include "Fixture.h"
#include "Htmlsubs/Section.h"
#include "platform/core/Errors.h"
#include "platform/draw/QtCanvas.h"

namespace {

TEST_F(ViewerTest, LoadsAFileAndJumpsToItsAnchors) {
    const std::string file = Write("a.htm", "<TITLE>T</TITLE>" + Lines(100));
    viewer->ShowHtmlFile(file);
    EXPECT_EQ(viewer->Title(), "T");
    EXPECT_EQ(viewer->CurrentFile(), file);
    EXPECT_GT(viewer->DocHeight(), 1000);
    EXPECT_TRUE(viewer->VertBar().isVisible() || !viewer->isVisible());
    EXPECT_EQ(viewer->VertBar().Position32(), 0);

    viewer->ShowHtmlFile(file + "#N50");
    const std::int32_t atAnchor = viewer->VertBar().Position32();
    EXPECT_GT(atAnchor, 0);
    EXPECT_TRUE(viewer->JumpToAnchor("#n90"));
    EXPECT_FALSE(viewer->JumpToAnchor("nowhere"));
    viewer->ScrollToY(123);
    viewer->ShowHtmlFile(file);  // the same file again keeps the view
    EXPECT_EQ(viewer->VertBar().Position32(), 123);
    viewer->ShowHtmlFile(Write("b.htm", Lines(100)));  // another starts at the top
    EXPECT_EQ(viewer->VertBar().Position32(), 0);
    viewer->ScrollToY(123);
    viewer->ShowHtmlFile(file + "#nowhere");  // so it does when its anchor is missing
    EXPECT_EQ(viewer->VertBar().Position32(), 0);
}

TEST_F(ViewerTest, AMissingFileRaisesAndKeepsTheDocumentShown) {
    const std::string file = Write("a.htm", "kept");
    viewer->ShowHtmlFile(file);
    try {
        viewer->ShowHtmlFile(dir.filePath("none.htm").toStdString() + "#x");
        FAIL() << "no error";
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Can't locate file: " + dir.filePath("none.htm").toStdString());
    }
    EXPECT_EQ(viewer->CurrentFile(), file);
    EXPECT_EQ(viewer->Document().SearchText(0, "kept", true), 0);
    EXPECT_FALSE(viewer->Busy());
}

TEST_F(ViewerTest, PropertiesHoldToTheirRanges) {
    viewer->SetBase("first/");
    viewer->SetBase("second/");
    EXPECT_EQ(viewer->Base(), "first/");
    viewer->SetDefFontSize(3);
    EXPECT_EQ(viewer->DefFontSize(), 6);
    viewer->SetImageCacheCount(50);
    EXPECT_EQ(viewer->ImageCacheCount(), 20);
    viewer->SetImageCacheCount(-1);
    EXPECT_EQ(viewer->ImageCacheCount(), 0);
    viewer->SetDefFontName("times new roman");  // the current face in other letters
    EXPECT_EQ(viewer->DefFontName(), "Times New Roman");
}

TEST_F(ViewerTest, ScrollBarsAppearWhenTheDocumentNeedsThem) {
    viewer->resize(400, 200);
    viewer->ShowHtmlBuffer("short", 5);
    EXPECT_TRUE(viewer->VertBar().isHidden());
    EXPECT_TRUE(viewer->HorzBar().isHidden());
    const std::string tall = Lines(50);
    viewer->ShowHtmlBuffer(tall.data(), tall.size());
    EXPECT_FALSE(viewer->VertBar().isHidden());
    const std::string wide = "<PRE>" + std::string(200, 'x') + "</PRE>";
    viewer->ShowHtmlBuffer(wide.data(), wide.size());
    EXPECT_FALSE(viewer->HorzBar().isHidden());
    // The view's top goes from 0 to the document height less the panel's.
    viewer->ShowHtmlBuffer(tall.data(), tall.size());
    viewer->ScrollToY(1 << 30);
    EXPECT_EQ(viewer->VertBar().Position32(), viewer->DocHeight() - viewer->PaintPanel().height());
    EXPECT_EQ(viewer->Document().ScrollY, viewer->VertBar().Position32());
}

TEST_F(ViewerTest, ThePositionMarkNamesABlockAndAnOffsetAndKeepsItsPlaceAcrossWidths) {
    const std::string html = Lines(200);
    viewer->ShowHtmlBuffer(html.data(), html.size());
    viewer->ScrollToY(500);
    const std::int32_t mark = viewer->Position();
    const TBlockAt at = viewer->Document().SectionAtY(500);
    EXPECT_EQ(mark >> 16, at.Index);
    EXPECT_EQ(mark & 0xFFFF, 500 - at.Top);
    viewer->resize(300, 300);  // a new layout keeps the block at the top
    EXPECT_EQ(viewer->Position() >> 16, at.Index);
    viewer->SetPosition(0x7FFF0000);  // past the last block: nothing moves
    EXPECT_EQ(viewer->Position() >> 16, at.Index);
}

TEST_F(ViewerTest, NamesResolveBesideTheShownFileIgnoringTheCaseOfWindowsNames) {
    const std::string file = Write("page.htm", "x");
    QDir(dir.path()).mkdir("bilder");
    Write("bilder/logo.gif", "GIF89a");
    viewer->ShowHtmlFile(file);
    EXPECT_EQ(viewer->ResolveFileName("Bilder\\Logo.GIF"),
              dir.filePath("bilder/logo.gif").toStdString());
    EXPECT_EQ(viewer->ResolveFileName("/etc/passwd"), "/etc/passwd");
    EXPECT_EQ(viewer->ResolveFileName("none.gif"), dir.filePath("none.gif").toStdString());
}

TEST_F(ViewerTest, AnImageFileShowsWhateverItsNameHolds) {
    const std::string name = "a \"quoted\" & odd name" + std::string(200, 'x') + ".png";
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    viewer->ShowImageFile(path);
    const auto& paragraph = dynamic_cast<const TSection&>(*viewer->Document()[0]);
    ASSERT_EQ(paragraph.InlineImages.Count(), 1u);
    EXPECT_EQ(paragraph.InlineImages[0]->PicWidth, 30);
    EXPECT_NE(paragraph.InlineImages[0]->Picture->Width(), 27);  // not the error picture
}

}  // namespace

namespace {

TEST_F(ViewerTest, KeysScrollByLinesPagesAndToTheEnds) {
    viewer->resize(400, 300);
    const std::string html = Lines(200);
    viewer->ShowHtmlBuffer(html.data(), html.size());
    const std::int32_t page = viewer->PaintPanel().height() - 16;
    const std::int32_t last = viewer->DocHeight() - viewer->PaintPanel().height();
    const struct {
        Qt::Key key;
        std::int32_t expected;
    } steps[] = {{Qt::Key_Down, 16},  {Qt::Key_Down, 32},
                 {Qt::Key_Up, 16},    {Qt::Key_PageDown, 16 + page},
                 {Qt::Key_End, last}, {Qt::Key_PageDown, last},
                 {Qt::Key_Home, 0},   {Qt::Key_Up, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(viewer.get(), step.key);
        EXPECT_EQ(viewer->VertBar().Position32(), step.expected) << step.key;
        EXPECT_EQ(viewer->Document().ScrollY, step.expected);
    }
    const auto turn = [&](int eighths) {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, eighths),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewer.get(), &wheel);
    };
    turn(-120);
    EXPECT_EQ(viewer->VertBar().Position32(), 48);  // three lines a notch
    for (int i = 0; i < 3; ++i) turn(-40);          // a touchpad's parts of a notch add up
    EXPECT_EQ(viewer->VertBar().Position32(), 96);
}

TEST_F(ViewerTest, TheVerticalBarAppearsForADocumentAsTallAsTheControlLessTwo) {
    viewer->resize(400, 200);
    // Blocks of known height: heading spaces of level 1 are 16 high at base size 10.
    for (const int lines : {10, 11, 12, 13, 14}) {
        std::string html;
        for (int i = 0; i < lines; ++i) html += "<H1></H1>";
        viewer->ShowHtmlBuffer(html.data(), html.size());
        EXPECT_EQ(viewer->VertBar().isHidden(), viewer->DocHeight() < 200 - 2)
            << viewer->DocHeight();
    }
}

TEST_F(ViewerTest, ABackgroundPictureScrollsWithTheTextAndAnEmptyOneIsNoPicture) {
    viewer->resize(200, 150);
    const std::string html = "<BODY BACKGROUND=tile>" + Lines(100);
    viewer->SetOnBitmapRequest(
        [&](const std::string&, std::unique_ptr<platform::Bitmap>& bitmap, platform::TColor&) {
            bitmap = std::make_unique<platform::Bitmap>(64, 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    bitmap->SetPixel(x, y, y < 32 ? platform::clRed : platform::clBlue);
        });
    viewer->ShowHtmlBuffer(html.data(), html.size());
    viewer->ScrollToY(100);
    platform::Bitmap band(50, 50);
    {
        platform::QtCanvas canvas(band);
        viewer->PaintPanel().DrawBackground(canvas);
    }
    // Scrolled by 100, the first tile row starts 36 above: row 0 is the tile's row 36, blue;
    // row 28 its first row again, red.
    EXPECT_EQ(band.Pixel(5, 0), platform::clBlue);
    EXPECT_EQ(band.Pixel(5, 28), platform::clRed);
}

}  // namespace
