/*
 * Checks that RecordingCanvas answers every text measurement with fixed metrics chosen by font
 * size, and logs each drawing call with the font, pen, brush, alignment and origin in force at
 * that moment. It also checks that its clip rectangle is worked out in logical units. A
 * ScopedScreenCanvas makes ScreenCanvas() return the installed canvas until the scope ends, and
 * then the previous screen canvas comes back.
 */
#include <gtest/gtest.h>

#include "platform/draw/RecordingCanvas.h"
#include "platform/draw/ScreenCanvas.h"

using namespace platform;

namespace {

// Builds a font that differs from a default one only in its point size, which is all the recording
// canvas uses to pick its metrics.
Font FontOf(int points) {
    Font font;
    font.SetSize(points);
    return font;
}

}  // namespace

TEST(RecordingCanvas, MeasuresEveryFontWithFixedMetrics) {
    struct Case {
        int Points, Width, Height, Ascent, Descent, Leading;
    };
    // Each row gives points, character width, height, ascent, descent and leading; the height is
    // always ascent plus descent, so 12 points gives 12+4=16, and "abc" then measures 3*8=24 wide
    // by 16 high.
    const Case cases[] = {{12, 8, 16, 12, 4, 2}, {10, 6, 13, 10, 3, 1}, {8, 5, 11, 9, 2, 1}};
    RecordingCanvas canvas;
    for (const Case& c : cases) {
        canvas.SetFont(FontOf(c.Points));
        const TextMetric metric = canvas.GetTextMetrics();
        EXPECT_EQ(metric.TmHeight, c.Height) << c.Points;
        EXPECT_EQ(metric.TmAscent, c.Ascent) << c.Points;
        EXPECT_EQ(metric.TmDescent, c.Descent) << c.Points;
        EXPECT_EQ(metric.TmExternalLeading, c.Leading) << c.Points;
        EXPECT_EQ(metric.TmOverhang, 0);
        EXPECT_EQ(canvas.TextExtent("abc"), (Size{3 * c.Width, c.Height})) << c.Points;
        // An empty text measures zero wide whatever the font.
        EXPECT_EQ(canvas.TextWidth(""), 0);
    }
}

TEST(RecordingCanvas, RecordsEveryCallWithTheStateItSaw) {
    RecordingCanvas canvas;
    Font font = FontOf(12);
    font.SetName("Courier New");
    font.SetColor(kClRed);
    // The font, alignment, background mode, window origin and pen are all set before any drawing,
    // so every recorded call below should carry them.
    canvas.SetFont(font);
    canvas.SetTextAlign(TextAlign::Baseline);
    canvas.SetBkMode(BkMode::Transparent);
    canvas.SetWindowOrg(0, 100);
    canvas.Pen.Color = kClGreen;
    // MoveTo gets no entry of its own; its point shows up only as the start of the LineTo entry,
    // "1,2-9,2".
    canvas.MoveTo(1, 2);
    canvas.LineTo(9, 2);
    canvas.TextOut(10, 20, "abc");
    canvas.TextRect({0, 0, 50, 30}, 4, 5, "x");
    canvas.Brush.Style = BrushStyle::Clear;
    canvas.Rectangle({1, 2, 3, 4});
    canvas.Ellipse({0, 0, 5, 5});
    canvas.FillRect({1, 1, 2, 2});
    // A region is described by its bounding box, so the triangle with corners (0,0), (6,0) and
    // (0,6) is logged as 0,0-6,6.
    canvas.FillRegion(Region::Polygon({{0, 0}, {6, 0}, {0, 6}}));
    canvas.SelectClipRegion(Region::Rectangle(0, 0, 10, 10));
    canvas.StretchDraw({0, 0, 4, 4}, Bitmap::Monochrome(2, 2), RasterOp::And);
    canvas.RemoveClipRegion();
    canvas.TextWidth("measured");

    // Drawing() lists only the calls that draw or clip, which is why the TextWidth measurement at
    // the end is missing here.
    EXPECT_EQ(canvas.Drawing(), (std::vector<std::string>{
                                    "LineTo 1,2-9,2",
                                    "TextOut 10,20 \"abc\"",
                                    "TextRect 0,0-50,30 4,5 \"x\"",
                                    "Rectangle 1,2-3,4",
                                    "Ellipse 0,0-5,5",
                                    "FillRect 1,1-2,2",
                                    "FillRegion 0,0-6,6",
                                    "SelectClipRegion 0,0-10,10",
                                    "StretchDraw 0,0-4,4 2x2 And",
                                    "RemoveClipRegion",
                                }));
    // Eleven calls: the ten drawing entries above plus the TextWidth measurement, which is logged
    // as a TextExtent call.
    ASSERT_EQ(canvas.Calls.size(), 11u);
    EXPECT_EQ(Describe(canvas.Calls.back()), "TextExtent \"measured\"");
    // Calls[1] is the TextOut, which comes after the LineTo at index 0.
    const RecordedCall& text = canvas.Calls[1];
    EXPECT_EQ(text.Font.Name(), "Courier New");
    EXPECT_EQ(text.Font.Color(), kClRed);
    EXPECT_EQ(text.TextAlign, TextAlign::Baseline);
    EXPECT_EQ(text.BkMode, BkMode::Transparent);
    EXPECT_EQ(text.WindowOrg.Y, 100);
    EXPECT_EQ(canvas.Calls[0].Pen.Color, kClGreen);
    // Calls[3] is the Rectangle, drawn after the brush style was set to Clear.
    EXPECT_EQ(canvas.Calls[3].Brush.Style, BrushStyle::Clear);
    // Calls[8] is the StretchDraw of the 2x2 monochrome bitmap.
    EXPECT_TRUE(canvas.Calls[8].PictureMonochrome);
    // Calls[6] is the FillRegion; (1,1) lies inside the triangle, while (4,4) lies beyond its
    // slanted edge.
    EXPECT_TRUE(canvas.Calls[6].Region.Contains(1, 1));
    EXPECT_FALSE(canvas.Calls[6].Region.Contains(4, 4));
}

TEST(RecordingCanvas, ClipRectIsTheDeviceWithinTheClipInLogicalUnits) {
    RecordingCanvas canvas;
    canvas.Device = {0, 0, 100, 50};
    EXPECT_EQ(canvas.ClipRect(), (Rect{0, 0, 100, 50}));
    canvas.SelectClipRegion(Region::Rectangle(10, 10, 200, 20));
    canvas.SetWindowOrg(5, 0);
    canvas.SetMapping({1, 1}, {2, 2});
    // The device 0,0-100,50 is cut by the clip 10,10-200,20 down to 10,10-100,20. Each device
    // value is then halved and the window origin (5,0) is added, so x runs 10/2+5=10 to 100/2+5=55
    // and y runs 10/2=5 to 20/2=10.
    EXPECT_EQ(canvas.ClipRect(), (Rect{10, 5, 55, 10}));
}

TEST(ScreenCanvas, AnInstalledCanvasStandsInForTheScreenWhileItLives) {
    // The canvas that stands for the screen when nothing is installed; it measures a real font, so
    // only a nonzero width is expected.
    Canvas& screen = ScreenCanvas();
    screen.SetFont(FontOf(12));
    EXPECT_GT(screen.TextWidth("abc"), 0);
    {
        ScopedScreenCanvas fixed(std::make_unique<RecordingCanvas>());
        ScreenCanvas().SetFont(FontOf(12));
        // The recording canvas gives 12 points 8 pixels per character, so "abc" measures 24.
        EXPECT_EQ(ScreenCanvas().TextWidth("abc"), 24);
        EXPECT_NE(&ScreenCanvas(), &screen);
    }
    // Once the scope ends, the screen canvas it replaced is returned again.
    EXPECT_EQ(&ScreenCanvas(), &screen);
}
