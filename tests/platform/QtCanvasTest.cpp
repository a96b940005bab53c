/*
 * Tests QtCanvas on bitmaps, painters and recorded pictures: raster operations, stretching without
 * blending, the edges of lines and shapes, window origin and mapping, clip regions, and the
 * placing, measuring and clipping of text. The helpers fill bitmaps and read their rows back as
 * strings of 0 and 1, so each expectation compares a pixel pattern. Each test draws into a fresh
 * target, usually through a canvas that lives in an inner scope, and inspects the pixels
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <optional>

#include "platform/draw/QtCanvas.h"
#include "platform/draw/QtDraw.h"

using namespace platform;

namespace {

// Every pixel is set one at a time, so the bitmap starts in one known colour.
Bitmap Filled(int width, int height, TColor color) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, color);
    return bitmap;
}

// The pixels of one row that are not the background, as a string of 0 and 1.
std::string Row(const Bitmap& bitmap, int y, TColor background = kClWhite) {
    std::string row;
    // Any colour other than the background counts as ink: a red pixel on white gives '1'.
    for (int x = 0; x < bitmap.Width(); ++x) row += bitmap.Pixel(x, y) == background ? '0' : '1';
    return row;
}

// The rows in which anything but the background was drawn: first and last.
std::pair<int, int> InkRows(const Bitmap& bitmap) {
    // Both stay -1 when no row has ink.
    int first = -1, last = -1;
    for (int y = 0; y < bitmap.Height(); ++y)
        if (Row(bitmap, y).find('1') != std::string::npos) {
            if (first < 0) first = y;
            last = y;
        }
    return {first, last};
}

// Callers change the name afterwards to get other faces with the same size and colour.
Font Arial(int points, TColor color = kClBlack) {
    Font font;
    font.SetName("Arial");
    font.SetSize(points);
    font.SetColor(color);
    return font;
}

// The two colours differ bit by bit in every channel, so AND and OR give new values. In red, 0x33
// & 0xF0 = 0x30 and 0x33 | 0xF0 = 0xF3.
constexpr TColor kDest = RGB(0x33, 0x66, 0x99);
constexpr TColor kSource = RGB(0xF0, 0x0F, 0x55);

}  // namespace

TEST(QtCanvas, RasterOperationsCombineEveryPixelAsGdiDoes) {
    // The left pixel stays 0 (black) and the right one is set to 1 (white), so one bitmap covers
    // both mask bits.
    Bitmap mask = Bitmap::Monochrome(2, 1);
    mask.SetPixel(1, 0, kClWhite);
    struct Case {
        RasterOp Op;
        const Bitmap* Source;
        TColor Left, Right;
    };
    const Bitmap colour = Filled(2, 1, kSource);
    const Case cases[] = {
        {RasterOp::Copy, &colour, kSource, kSource},
        {RasterOp::And, &colour, kDest & kSource, kDest & kSource},
        {RasterOp::Or, &colour, kDest | kSource, kDest | kSource},
        {RasterOp::Copy, &mask, kClBlack, kClWhite},
        {RasterOp::And, &mask, kClBlack, kDest},  // 0 clears, 1 keeps
        {RasterOp::Or, &mask, kDest, kClWhite},   // 0 keeps, 1 whitens
    };
    for (const Case& c : cases) {
        // A new target for each case, so the operations never build on one another.
        Bitmap target = Filled(2, 1, kDest);
        QtCanvas(target).StretchDraw({0, 0, 2, 1}, *c.Source, c.Op);
        // The operation's number names the failing case.
        EXPECT_EQ(target.Pixel(0, 0), c.Left) << static_cast<int>(c.Op);
        EXPECT_EQ(target.Pixel(1, 0), c.Right) << static_cast<int>(c.Op);
    }
}

TEST(QtCanvas, StretchedPicturesRepeatTheirPixelsWithoutBlending) {
    Bitmap picture = Filled(2, 1, kClRed);
    picture.SetPixel(1, 0, kClBlue);
    Bitmap target = Filled(6, 3, kClWhite);
    // The two source pixels fill a 4-by-2 rectangle: columns 1-2 red and 3-4 blue. Column 5 and
    // row 0 stay white because the right and bottom edges are left out.
    QtCanvas(target).StretchDraw({1, 1, 5, 3}, picture, RasterOp::Copy);
    EXPECT_EQ(Row(target, 0), "000000");
    for (int y : {1, 2}) {
        EXPECT_EQ(target.Pixel(0, y), kClWhite);
        EXPECT_EQ(target.Pixel(1, y), kClRed);
        EXPECT_EQ(target.Pixel(2, y), kClRed);
        EXPECT_EQ(target.Pixel(3, y), kClBlue);
        EXPECT_EQ(target.Pixel(4, y), kClBlue);
        EXPECT_EQ(target.Pixel(5, y), kClWhite);
    }
}

TEST(QtCanvas, ShapesLeaveOutTheirRightAndBottomEdgesAndLinesTheirEndPoint) {
    Bitmap target = Filled(8, 9, kClWhite);
    {
        QtCanvas canvas(target);
        canvas.MoveTo(1, 0);
        canvas.LineTo(5, 0);
        // The pen position follows LineTo to its end point.
        EXPECT_EQ(canvas.PenPos().X, 5);
        // This line covers rows 0 and 1 of column 5 but not its end point, which leaves row 2
        // empty.
        canvas.LineTo(5, 2);
        canvas.Brush.Color = kClRed;
        // The rectangle {1, 3, 5, 7} covers columns 1-4 and rows 3-6; its outline uses the default
        // pen, and the red brush fills the inside.
        canvas.Rectangle({1, 3, 5, 7});
        canvas.FillRect({6, 3, 8, 5});
        canvas.Brush.Style = BrushStyle::Clear;
        canvas.FillRect({0, 7, 8, 9});  // a hollow brush fills nothing
    }
    EXPECT_EQ(Row(target, 0), "01111100");  // the second line starts where the first ended
    EXPECT_EQ(Row(target, 1), "00000100");
    EXPECT_EQ(Row(target, 2), "00000000");
    EXPECT_EQ(Row(target, 3), "01111011");
    EXPECT_EQ(Row(target, 4), "01111011");
    EXPECT_EQ(Row(target, 6), "01111000");
    EXPECT_EQ(Row(target, 7), "00000000");
    EXPECT_EQ(target.Pixel(1, 4), kClBlack);  // the pen's outline
    EXPECT_EQ(target.Pixel(2, 4), kClRed);    // the brush's inside
    EXPECT_EQ(target.Pixel(6, 3), kClRed);
}

TEST(QtCanvas, WindowOriginAndMappingMoveAndScaleWhatIsDrawn) {
    Bitmap target = Filled(8, 8, kClWhite);
    QtCanvas canvas(target);
    canvas.Brush.Color = kClBlack;
    // Logical point (10, 10) now falls on pixel (0, 0), so the fill lands in the top left corner.
    canvas.SetWindowOrg(10, 10);
    canvas.FillRect({10, 10, 12, 11});
    EXPECT_EQ(Row(target, 0), "11000000");
    // The clip rectangle is the whole 8-by-8 bitmap, given in logical units.
    EXPECT_EQ(canvas.ClipRect(), (Rect{10, 10, 18, 18}));

    canvas.SetWindowOrg(0, -2);
    canvas.SetMapping({1, 1}, {2, 2});  // one logical unit is two pixels
    // The origin is subtracted before scaling: logical (1, 0) becomes pixel ((1 - 0) * 2, (0 + 2)
    // * 2) = (2, 4), two pixels wide and high.
    canvas.FillRect({1, 0, 2, 1});
    EXPECT_EQ(Row(target, 4), "00110000");
    EXPECT_EQ(Row(target, 5), "00110000");
    EXPECT_EQ(Row(target, 6), "00000000");
    // 8 pixels at two pixels per unit are 4 units, counted from the origin (0, -2).
    EXPECT_EQ(canvas.ClipRect(), (Rect{0, -2, 4, 2}));
}

TEST(QtCanvas, TheClipRegionIsInDevicePixelsAndLimitsEveryDrawing) {
    Bitmap target = Filled(6, 4, kClWhite);
    QtCanvas canvas(target);
    canvas.SetWindowOrg(5, 5);
    // The region is given in device pixels, and ClipRect reports it in logical units, shifted by
    // the origin to {6, 5, 8, 9}.
    canvas.SelectClipRegion(Region::Rectangle(1, 0, 3, 4));
    EXPECT_EQ(canvas.ClipRect(), (Rect{6, 5, 8, 9}));
    canvas.Brush.Color = kClBlack;
    canvas.FillRect({5, 5, 11, 6});
    // The logical fill covers all of row 0, and the clip leaves only columns 1 and 2.
    EXPECT_EQ(Row(target, 0), "011000");
    canvas.RemoveClipRegion();
    // FillRegion takes logical coordinates: (5, 7) lands on pixel (0, 2), and the second region on
    // columns 4 and 5.
    canvas.FillRegion(Region::Rectangle(5, 7, 6, 8));
    canvas.FillRegion(Region::Rectangle(9, 7, 11, 8));
    EXPECT_EQ(Row(target, 2), "100011");
    EXPECT_EQ(canvas.ClipRect(), (Rect{5, 5, 11, 9}));
}

TEST(QtCanvas, TextStandsBelowItsTopOrOnItsBaseline) {
    Bitmap target = Filled(120, 80, kClWhite);
    QtCanvas canvas(target);
    canvas.SetFont(Arial(12));
    const TextMetric metric = canvas.GetTextMetrics();
    // The test expects a cell height of ascent plus descent, no overhang, and some room below the
    // baseline.
    EXPECT_EQ(metric.TmHeight, metric.TmAscent + metric.TmDescent);
    EXPECT_EQ(metric.TmOverhang, 0);
    EXPECT_GE(metric.TmExternalLeading, 0);
    EXPECT_GT(metric.TmDescent, 0);
    canvas.SetBkMode(BkMode::Transparent);

    canvas.TextOut(2, 10, "Hg");  // top alignment is the default
    auto [first, last] = InkRows(target);
    EXPECT_GE(first, 10);
    // The g must reach past the last row of the ascent, yet stay inside the cell.
    EXPECT_GT(last, 10 + metric.TmAscent - 1);  // the descender of g
    EXPECT_LT(last, 10 + metric.TmHeight);

    Bitmap second = Filled(120, 80, kClWhite);
    QtCanvas baseline(second);
    baseline.SetFont(Arial(12));
    baseline.SetBkMode(BkMode::Transparent);
    baseline.SetTextAlign(TextAlign::Baseline);
    baseline.TextOut(2, 40, "Hx");
    std::tie(first, last) = InkRows(second);
    // The baseline is at y = 40, so the letters' ink ends on row 39 and starts no higher than the
    // ascent above it.
    EXPECT_EQ(last, 39);  // letters without descenders end on the row above the baseline
    EXPECT_GE(first, 40 - metric.TmAscent);
}

TEST(QtCanvas, OpaqueTextFillsItsCellWithTheBrushAndMeasuresItsExtent) {
    Bitmap target = Filled(200, 40, kClWhite);
    QtCanvas canvas(target);
    canvas.SetFont(Arial(36, kClRed));
    canvas.Brush.Color = kClBlue;
    canvas.SetBkMode(BkMode::Opaque);
    // The extent is as high as the font's cell, and empty text takes no width.
    const Size extent = canvas.TextExtent("Il");
    EXPECT_EQ(extent.Cy, canvas.GetTextMetrics().TmHeight);
    EXPECT_EQ(canvas.TextExtent("").Cx, 0);
    EXPECT_LT(canvas.TextWidth("iiii"), canvas.TextWidth("WWWW"));
    // Starting at y = -5 puts row 0 inside the cell, above the tops of the letters, where only the
    // background shows.
    canvas.TextOut(10, -5, "Il");
    EXPECT_EQ(target.Pixel(10, 0), kClBlue);  // the cell above the letters
    // The blue background covers exactly columns 10 to 10 + Cx - 1, and not the pixels on either
    // side.
    EXPECT_EQ(target.Pixel(10 + extent.Cx - 1, 0), kClBlue);
    EXPECT_EQ(target.Pixel(10 + extent.Cx, 0), kClWhite);
    EXPECT_EQ(target.Pixel(9, 0), kClWhite);
    bool red = false;  // the stems of I and l are wide enough for whole pixels of the font colour
    for (int x = 10; x < 10 + extent.Cx; ++x) red = red || target.Pixel(x, 20) == kClRed;
    EXPECT_TRUE(red);
}

TEST(QtCanvas, TextRectDrawsNothingOutsideItsRectangle) {
    Bitmap target = Filled(100, 30, kClWhite);
    QtCanvas canvas(target);
    canvas.SetFont(Arial(12));
    canvas.SetBkMode(BkMode::Transparent);
    // Six W's are far wider than the 12-pixel rectangle, so anything from column 12 onwards would
    // be a drawing outside it.
    canvas.TextRect({0, 0, 12, 30}, 2, 2, "WWWWWW");
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(Row(target, y).substr(12).find('1'), std::string::npos) << y;
    // Some ink must still appear inside the rectangle, so an empty result cannot pass.
    EXPECT_NE(InkRows(target).first, -1);
}

// Italic ink leans past the advance of its last letter: a rectangle that ends at the extent
// still clips it, and a rectangle with room to spare leaves the text as TextOut draws it.
TEST(QtCanvas, TextRectClipsInkBeyondTheExtentAndDrawsTextWithRoomWhole) {
    Font font = Arial(28);
    font.SetName("Times New Roman");
    font.SetStyle(fsItalic);
    const char* text = "ff";
    // Draws the text into a fresh bitmap, through TextRect when a clip is given and through
    // TextOut otherwise.
    auto draw = [&](std::optional<Rect> clip) {
        Bitmap target = Filled(120, 60, kClWhite);
        QtCanvas canvas(target);
        canvas.SetFont(font);
        canvas.SetBkMode(BkMode::Transparent);
        if (clip)
            canvas.TextRect(*clip, 10, 5, text);
        else
            canvas.TextOut(10, 5, text);
        return target;
    };
    const Bitmap free = draw(std::nullopt);
    int right = 0;
    {
        // A 1-by-1 bitmap, used only to measure the advance.
        Bitmap probe(1, 1);
        QtCanvas canvas(probe);
        canvas.SetFont(font);
        right = 10 + canvas.TextWidth(text);
    }
    // True when any row has ink at or right of the column.
    auto inkFrom = [](const Bitmap& bitmap, int column) {
        for (int y = 0; y < bitmap.Height(); ++y)
            if (Row(bitmap, y).find('1', column) != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(inkFrom(free, right));  // the font leans out, or the case shows nothing
    // A rectangle that ends at the advance removes the ink leaning beyond it.
    EXPECT_FALSE(inkFrom(draw(Rect{0, 0, right, 60}), right));
    const Bitmap roomy = draw(Rect{0, 0, 120, 60});
    // With room to spare, TextRect must match TextOut pixel for pixel.
    for (int y = 0; y < 60; ++y) EXPECT_EQ(Row(roomy, y), Row(free, y)) << y;
}

TEST(QtCanvas, ComposesMaskedPicturesOffScreenOnDevicesWithoutRasterOperations) {
    // A QPicture records for another device, as a printer or a PDF does.
    Bitmap picture = Filled(2, 1, kClRed);
    Bitmap mask = Bitmap::Monochrome(2, 1);
    mask.SetPixel(1, 0, kClWhite);
    QPicture recording;
    {
        QtCanvas canvas(recording);
        canvas.StretchDraw({0, 0, 2, 1}, picture, RasterOp::Copy);
        canvas.StretchDraw({0, 0, 2, 1}, mask, RasterOp::Or);      // transparent parts print white
        canvas.StretchDraw({0, 1, 2, 2}, picture, RasterOp::And);  // AND onto white paper
        canvas.Brush.Color = kClBlue;
        canvas.FillRect({0, 2, 2, 3});
        canvas.StretchDraw({0, 3, 2, 4}, picture, RasterOp::Copy);  // drawn when the canvas goes
    }
    // Green marks what the recording leaves untouched. Row 1 still shows red there, so the AND was
    // composed against white rather than against the replay image.
    QImage replay(2, 4, QImage::Format_RGB32);
    replay.fill(Qt::green);
    {
        QPainter painter(&replay);
        painter.drawPicture(0, 0, recording);
    }
    const Bitmap result = FromQImage(replay);
    EXPECT_EQ(result.Pixel(0, 0), kClRed);
    EXPECT_EQ(result.Pixel(1, 0), kClWhite);
    EXPECT_EQ(result.Pixel(0, 1), kClRed);
    EXPECT_EQ(result.Pixel(1, 2), kClBlue);
    EXPECT_EQ(result.Pixel(1, 3), kClRed);
}

TEST(QtCanvas, IsMonochromeOnOneBitDevicesAndWhereItsOwnerSaysSo) {
    Bitmap mask = Bitmap::Monochrome(4, 4);
    Bitmap colour(4, 4);
    // A monochrome bitmap makes a monochrome canvas, and a colour bitmap does not.
    EXPECT_TRUE(QtCanvas(mask).IsMonochrome());
    EXPECT_FALSE(QtCanvas(colour).IsMonochrome());
    QImage view = ToWritableQImage(colour);
    QPainter painter(&view);
    // The painter draws on a colour image, and the second argument still makes the canvas report
    // monochrome.
    EXPECT_TRUE(QtCanvas(painter, true).IsMonochrome());
}

// Text is measured and placed character by character, whole pixels each, with no kerning: a
// line broken, aligned or selected in pieces looks exactly as if it were drawn at once.
TEST(QtCanvas, TheExtentOfTextIsTheSumOfItsCharactersInEveryFaceAndStyle) {
    Bitmap target(1, 1);
    QtCanvas canvas(target);
    const std::string text = "AVAWAY To, fi ffl Wo. LT P. 'y' \xC6\xE6\x80";
    for (const char* face : {"Times New Roman", "Arial", "Courier New"})
        for (const int style : {0, 1, 2, 3})  // plain, bold, italic, both
            for (const int points : {9, 12, 24}) {
                Font font = Arial(points);
                font.SetName(face);
                font.SetStyle(static_cast<FontStyles>(style));
                canvas.SetFont(font);
                int sum = 0;
                // The sum of the widths, one character at a time.
                for (const char c : text) sum += canvas.TextWidth(std::string(1, c));
                EXPECT_EQ(canvas.TextWidth(text), sum)
                    << face << " " << int(style) << " " << points;
                // Splitting after seven characters gives the same total, so pairs that a font
                // could kern add nothing.
                EXPECT_EQ(canvas.TextWidth(text.substr(0, 7)) + canvas.TextWidth(text.substr(7)),
                          sum);
            }
    Font courier = Arial(10);
    courier.SetName("Courier New");
    canvas.SetFont(courier);
    // Courier New is monospaced, so 43 x's are exactly 43 times one x.
    EXPECT_EQ(canvas.TextWidth(std::string(43, 'x')), 43 * canvas.TextWidth("x"));
    EXPECT_EQ(canvas.TextWidth("\t\r\n"), 0);  // control characters take no room
}

TEST(QtCanvas, TextDrawnInPiecesIsTextDrawnAtOnceAndItsInkEndsAtItsExtent) {
    for (const char* face : {"Times New Roman", "Arial"}) {
        Font font = Arial(12);
        font.SetName(face);
        font.SetStyle(fsUnderline);
        Bitmap whole = Filled(200, 30, kClWhite), pieces = Filled(200, 30, kClWhite);
        int extent = 0;
        {
            QtCanvas canvas(whole);
            canvas.SetFont(font);
            canvas.SetBkMode(BkMode::Transparent);
            canvas.TextOut(5, 5, "AVAWAY TH");
            extent = canvas.TextWidth("AVAWAY TH");
        }
        {
            QtCanvas canvas(pieces);
            canvas.SetFont(font);
            canvas.SetBkMode(BkMode::Transparent);
            canvas.TextOut(5, 5, "AVAW");
            // The second piece starts where the first piece's advance ends.
            canvas.TextOut(5 + canvas.TextWidth("AVAW"), 5, "AY TH");
        }
        // Any difference in any row means the pieces did not reproduce the single drawing.
        for (int y = 0; y < 30; ++y) ASSERT_EQ(Row(whole, y), Row(pieces, y)) << face << " " << y;
        int inkRight = 0;
        for (int y = 0; y < 30; ++y) {
            const std::string row = Row(whole, y);
            const std::size_t last = row.find_last_of('1');
            if (last != std::string::npos) inkRight = std::max(inkRight, int(last) + 1);
        }
        // inkRight is one past the rightmost ink column in any row.
        EXPECT_EQ(inkRight, 5 + extent) << face;  // the underline spans the extent exactly

        Bitmap plain = Filled(200, 30, kClWhite);
        QtCanvas canvas(plain);
        // Style 0 drops the underline, so only the letters' ink counts.
        font.SetStyle(0);
        canvas.SetFont(font);
        canvas.SetBkMode(BkMode::Transparent);
        canvas.TextOut(5, 5, "AVAWAY TH");
        int stem = 0;  // the right stem of H stands at most a side bearing short of the extent
        for (int y = 0; y < 30; ++y) {
            const std::size_t last = Row(plain, y).find_last_of('1');
            if (last != std::string::npos) stem = std::max(stem, int(last) + 1);
        }
        EXPECT_LE(stem, 5 + extent) << face;
        // For example, with an extent of 80 the stem must end between column 82 and column 85.
        EXPECT_GE(stem, 5 + extent - 3) << face;
    }
}
