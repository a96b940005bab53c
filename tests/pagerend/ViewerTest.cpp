// The viewer control: loading, anchors, properties, scroll bars, the position mark.
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "Fixture.h"
#include "Htmlsubs/Section.h"
#include "platform/core/Errors.h"
#include "platform/draw/QtCanvas.h"

namespace {

TEST_F(ViewerTest, LoadsAFileAndJumpsToItsAnchors) {
    const std::string file = Write("a.htm", "<TITLE>T</TITLE>" + Lines(100));
    FViewer->ShowHtmlFile(file);
    EXPECT_EQ(FViewer->Title(), "T");
    EXPECT_EQ(FViewer->CurrentFile(), file);
    EXPECT_GT(FViewer->DocHeight(), 1000);
    EXPECT_TRUE(FViewer->VertBar().isVisible() || !FViewer->isVisible());
    EXPECT_EQ(FViewer->VertBar().Position32(), 0);

    FViewer->ShowHtmlFile(file + "#N50");
    const std::int32_t atAnchor = FViewer->VertBar().Position32();
    EXPECT_GT(atAnchor, 0);
    EXPECT_TRUE(FViewer->JumpToAnchor("#n90"));
    EXPECT_FALSE(FViewer->JumpToAnchor("nowhere"));
    FViewer->ScrollToY(123);
    FViewer->ShowHtmlFile(file);  // the same file again keeps the view
    EXPECT_EQ(FViewer->VertBar().Position32(), 123);
    FViewer->ShowHtmlFile(Write("b.htm", Lines(100)));  // another starts at the top
    EXPECT_EQ(FViewer->VertBar().Position32(), 0);
    FViewer->ScrollToY(123);
    FViewer->ShowHtmlFile(file + "#nowhere");  // so it does when its anchor is missing
    EXPECT_EQ(FViewer->VertBar().Position32(), 0);
}

TEST_F(ViewerTest, AMissingFileRaisesAndKeepsTheDocumentShown) {
    const std::string file = Write("a.htm", "kept");
    FViewer->ShowHtmlFile(file);
    try {
        FViewer->ShowHtmlFile(FDir.filePath("none.htm").toStdString() + "#x");
        FAIL() << "no error";
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Can't locate file: " + FDir.filePath("none.htm").toStdString());
    }
    EXPECT_EQ(FViewer->CurrentFile(), file);
    EXPECT_EQ(FViewer->Document().SearchText(0, "kept", true), 0);
    EXPECT_FALSE(FViewer->Busy());
}

TEST_F(ViewerTest, PropertiesHoldToTheirRanges) {
    FViewer->SetBase("first/");
    FViewer->SetBase("second/");
    EXPECT_EQ(FViewer->Base(), "first/");
    FViewer->SetDefFontSize(3);
    EXPECT_EQ(FViewer->DefFontSize(), 6);
    FViewer->SetImageCacheCount(50);
    EXPECT_EQ(FViewer->ImageCacheCount(), 20);
    FViewer->SetImageCacheCount(-1);
    EXPECT_EQ(FViewer->ImageCacheCount(), 0);
    FViewer->SetDefFontName("times new roman");  // the current face in other letters
    EXPECT_EQ(FViewer->DefFontName(), "Times New Roman");
}

TEST_F(ViewerTest, ScrollBarsAppearWhenTheDocumentNeedsThem) {
    FViewer->resize(400, 200);
    FViewer->ShowHtmlBuffer("short", 5);
    EXPECT_TRUE(FViewer->VertBar().isHidden());
    EXPECT_TRUE(FViewer->HorzBar().isHidden());
    const std::string tall = Lines(50);
    FViewer->ShowHtmlBuffer(tall.data(), tall.size());
    EXPECT_FALSE(FViewer->VertBar().isHidden());
    const std::string wide = "<PRE>" + std::string(200, 'x') + "</PRE>";
    FViewer->ShowHtmlBuffer(wide.data(), wide.size());
    EXPECT_FALSE(FViewer->HorzBar().isHidden());
    // The view's top goes from 0 to the document height less the panel's.
    FViewer->ShowHtmlBuffer(tall.data(), tall.size());
    FViewer->ScrollToY(1 << 30);
    EXPECT_EQ(FViewer->VertBar().Position32(),
              FViewer->DocHeight() - FViewer->PaintPanel().height());
    EXPECT_EQ(FViewer->Document().ScrollY, FViewer->VertBar().Position32());
}

TEST_F(ViewerTest, ThePositionMarkNamesABlockAndAnOffsetAndKeepsItsPlaceAcrossWidths) {
    const std::string html = Lines(200);
    FViewer->ShowHtmlBuffer(html.data(), html.size());
    FViewer->ScrollToY(500);
    const std::int32_t mark = FViewer->Position();
    const TBlockAt at = FViewer->Document().SectionAtY(500);
    EXPECT_EQ(mark >> 16, at.Index);
    EXPECT_EQ(mark & 0xFFFF, 500 - at.Top);
    FViewer->resize(300, 300);  // a new layout keeps the block at the top
    EXPECT_EQ(FViewer->Position() >> 16, at.Index);
    FViewer->SetPosition(0x7FFF0000);  // past the last block: nothing moves
    EXPECT_EQ(FViewer->Position() >> 16, at.Index);
}

// A new base size or face lays the document out again with the same block at the top, also
// where paragraph spaces come before it, whose heights follow the base size at once.
TEST_F(ViewerTest, ANewFontSizeOrFaceKeepsTheBlockAtTheTop) {
    std::string html;
    for (int i = 0; i < 200; ++i) html += "<P>paragraph " + std::to_string(i);
    FViewer->ShowHtmlBuffer(html.data(), html.size());
    const std::int32_t mark = 50 << 16;
    FViewer->SetPosition(mark);
    ASSERT_EQ(FViewer->Position(), mark);
    const std::function<void()> changes[] = {[&] { FViewer->SetDefFontSize(18); },
                                             [&] { FViewer->SetDefFontName("Courier New"); },
                                             [&] { FViewer->SetDefFontSize(8); }};
    for (const auto& change : changes) {
        change();
        EXPECT_EQ(FViewer->Position(), mark) << "at size " << FViewer->DefFontSize();
    }
}

TEST_F(ViewerTest, NamesResolveBesideTheShownFileIgnoringTheCaseOfWindowsNames) {
    const std::string file = Write("page.htm", "x");
    QDir(FDir.path()).mkdir("bilder");
    Write("bilder/logo.gif", "GIF89a");
    FViewer->ShowHtmlFile(file);
    EXPECT_EQ(FViewer->ResolveFileName("Bilder\\Logo.GIF"),
              FDir.filePath("bilder/logo.gif").toStdString());
    EXPECT_EQ(FViewer->ResolveFileName("/etc/passwd"), "/etc/passwd");
    EXPECT_EQ(FViewer->ResolveFileName("none.gif"), FDir.filePath("none.gif").toStdString());
}

// A page's names reach the viewer in Windows-1252, whatever the page was written in; files are
// named in UTF-8, or now and then in the bytes of Windows-1252.
TEST_F(ViewerTest, ANameWithLettersBeyondAsciiFindsItsFileInUtf8OrAsWritten) {
    FViewer->ShowHtmlFile(Write("page.htm", "x"));
    const std::string utf8 = Write("logo_\xC3\xA5s.gif", "GIF89a");
    EXPECT_EQ(FViewer->ResolveFileName("logo_\xE5s.gif"), utf8);
    const std::string asWritten = FDir.path().toStdString() + "/kart_\xF8st.gif";
    std::ofstream(asWritten, std::ios::binary) << "GIF89a";
    EXPECT_EQ(FViewer->ResolveFileName("kart_\xF8st.gif"), asWritten);
    EXPECT_EQ(FViewer->ResolveFileName("ingen_\xE6.gif"),
              FDir.path().toStdString() + "/ingen_\xC3\xA6.gif");
}

TEST_F(ViewerTest, AnImageFileShowsWhateverItsNameHolds) {
    const std::string name = "a \"quoted\" & odd name" + std::string(200, 'x') + ".png";
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::string path = FDir.filePath(QString::fromStdString(name)).toStdString();
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    FViewer->ShowImageFile(path);
    const auto& paragraph = dynamic_cast<const TSection&>(*FViewer->Document()[0]);
    ASSERT_EQ(paragraph.InlineImages.Count(), 1u);
    EXPECT_EQ(paragraph.InlineImages[0]->PicWidth, 30);
    EXPECT_NE(paragraph.InlineImages[0]->Picture->Width(), 27);  // not the error picture
}

}  // namespace

namespace {

TEST_F(ViewerTest, KeysScrollByLinesPagesAndToTheEnds) {
    FViewer->resize(400, 300);
    const std::string html = Lines(200);
    FViewer->ShowHtmlBuffer(html.data(), html.size());
    const std::int32_t page = FViewer->PaintPanel().height() - 16;
    const std::int32_t last = FViewer->DocHeight() - FViewer->PaintPanel().height();
    const struct {
        Qt::Key Key;
        std::int32_t Expected;
    } steps[] = {{Qt::Key_Down, 16},  {Qt::Key_Down, 32},
                 {Qt::Key_Up, 16},    {Qt::Key_PageDown, 16 + page},
                 {Qt::Key_End, last}, {Qt::Key_PageDown, last},
                 {Qt::Key_Home, 0},   {Qt::Key_Up, 0}};
    for (const auto& step : steps) {
        QTest::keyClick(FViewer.get(), step.Key);
        EXPECT_EQ(FViewer->VertBar().Position32(), step.Expected) << step.Key;
        EXPECT_EQ(FViewer->Document().ScrollY, step.Expected);
    }
    const auto turn = [&](int eighths) {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, eighths),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(FViewer.get(), &wheel);
    };
    turn(-120);
    EXPECT_EQ(FViewer->VertBar().Position32(), 48);  // three lines a notch
    for (int i = 0; i < 3; ++i) turn(-40);           // a touchpad's parts of a notch add up
    EXPECT_EQ(FViewer->VertBar().Position32(), 96);
}

// Shift turns the wheel sideways, and a wheel that tilts scrolls sideways itself; a notch is
// three steps of the bar either way.
TEST_F(ViewerTest, TheWheelScrollsSidewaysWhenTiltedOrWithShift) {
    FViewer->resize(300, 200);
    const std::string html = "<PRE>" + std::string(300, 'x') + "</PRE>" + Lines(100);
    FViewer->ShowHtmlBuffer(html.data(), html.size());
    ASSERT_GT(FViewer->HorzBar().maximum(), 300);
    const struct {
        QPoint Delta;
        Qt::KeyboardModifiers Modifiers;
        int Across, Down;  // where the view is after the turn
    } turns[] = {
        {{0, -120}, Qt::NoModifier, 0, 48},     {{0, -120}, Qt::ShiftModifier, 45, 48},
        {{-120, 0}, Qt::NoModifier, 90, 48},    {{0, 120}, Qt::ShiftModifier, 45, 48},
        {{-120, 0}, Qt::ShiftModifier, 90, 48}, {{-60, -60}, Qt::NoModifier, 90, 48},
        {{-60, -60}, Qt::NoModifier, 135, 96},  {{240, 0}, Qt::NoModifier, 45, 96},
        {{960, 0}, Qt::NoModifier, 0, 96},
    };
    for (const auto& turn : turns) {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), turn.Delta, Qt::NoButton,
                          turn.Modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(FViewer.get(), &wheel);
        EXPECT_EQ(FViewer->HorzBar().value(), turn.Across) << turn.Delta.x() << turn.Delta.y();
        EXPECT_EQ(FViewer->VertBar().Position32(), turn.Down) << turn.Delta.x() << turn.Delta.y();
    }
}

TEST_F(ViewerTest, TheVerticalBarAppearsForADocumentAsTallAsTheControlLessTwo) {
    FViewer->resize(400, 200);
    // Blocks of known height: heading spaces of level 1 are 16 high at base size 10.
    for (const int lines : {10, 11, 12, 13, 14}) {
        std::string html;
        for (int i = 0; i < lines; ++i) html += "<H1></H1>";
        FViewer->ShowHtmlBuffer(html.data(), html.size());
        EXPECT_EQ(FViewer->VertBar().isHidden(), FViewer->DocHeight() < 200 - 2)
            << FViewer->DocHeight();
    }
}

TEST_F(ViewerTest, ABackgroundPictureScrollsWithTheTextAndAnEmptyOneIsNoPicture) {
    FViewer->resize(200, 150);
    const std::string html = "<BODY BACKGROUND=tile>" + Lines(100);
    FViewer->SetOnBitmapRequest(
        [&](const std::string&, std::unique_ptr<platform::Bitmap>& bitmap, platform::TColor&) {
            bitmap = std::make_unique<platform::Bitmap>(64, 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    bitmap->SetPixel(x, y, y < 32 ? platform::kClRed : platform::kClBlue);
        });
    FViewer->ShowHtmlBuffer(html.data(), html.size());
    FViewer->ScrollToY(100);
    platform::Bitmap band(50, 50);
    {
        platform::QtCanvas canvas(band);
        FViewer->PaintPanel().DrawBackground(canvas);
    }
    // Scrolled by 100, the first tile row starts 36 above: row 0 is the tile's row 36, blue;
    // row 28 its first row again, red.
    EXPECT_EQ(band.Pixel(5, 0), platform::kClBlue);
    EXPECT_EQ(band.Pixel(5, 28), platform::kClRed);
}

}  // namespace
