/*
 * Tests DrawTransparent, which puts a picture onto a canvas through a monochrome mask: the mask is
 * stretched on with And, then the picture with Or, so the background stays wherever a mask bit is
 * set. Real pixels are checked through a QtCanvas on a bitmap, and the sequence of calls through a
 * RecordingCanvas that writes them as text. On a monochrome device nothing at all is drawn.
 */
#include <gtest/gtest.h>

#include "HTMLUn2/ImageDrawing.h"
#include "platform/draw/QtCanvas.h"
#include "platform/draw/RecordingCanvas.h"

using namespace platform;

namespace {

Bitmap Filled(int width, int height, TColor color) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, color);
    return bitmap;
}

// Red, blue / yellow, white; the mask makes the right column transparent.
Bitmap Picture() {
    Bitmap picture(2, 2);
    picture.SetPixel(0, 0, kClRed);
    picture.SetPixel(1, 0, kClBlue);
    picture.SetPixel(0, 1, kClYellow);
    picture.SetPixel(1, 1, kClWhite);
    return picture;
}

// White bits in the right column mark it transparent.
Bitmap RightColumnMask() {
    Bitmap mask = Bitmap::Monochrome(2, 2);
    mask.SetPixel(1, 0, kClWhite);
    mask.SetPixel(1, 1, kClWhite);
    return mask;
}

}  // namespace

TEST(DrawTransparent, KeepsTheBackgroundWhereTheMaskIsOneAndDrawsThePictureElsewhere) {
    const Bitmap picture = Picture();
    Bitmap target = Filled(7, 6, kClGreen);
    {
        QtCanvas canvas(target);
        // The 4 x 4 area at (2, 1) covers x 2 to 5 and y 1 to 4; the right column scales to x 4
        // and 5, which stay green, and the 7 x 6 target leaves green on every side.
        DrawTransparent(canvas, picture, RightColumnMask(), 2, 1, 4, 4);  // each pixel 2 x 2
    }
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            TColor expected = kClGreen;
            if (x >= 2 && x < 4 && y >= 1 && y < 3) expected = kClRed;
            if (x >= 2 && x < 4 && y >= 3 && y < 5) expected = kClYellow;
            EXPECT_EQ(target.Pixel(x, y), expected) << x << "," << y;
        }
    // The picture passed in must come out unchanged, compared with a fresh one.
    const Bitmap untouched = Picture();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(picture.Pixel(x, y), untouched.Pixel(x, y));
}

TEST(DrawTransparent, ClearsWithTheMaskThenOrsInThePicture) {
    RecordingCanvas canvas;
    DrawTransparent(canvas, Picture(), RightColumnMask(), 2, 1, 4, 4);
    // 2,1-6,5 is the rectangle from (2, 1) to (2 + 4, 1 + 4), and 2x2 the source size, the same
    // for mask and picture.
    EXPECT_EQ(canvas.Drawing(), (std::vector<std::string>{"StretchDraw 2,1-6,5 2x2 And",
                                                          "StretchDraw 2,1-6,5 2x2 Or"}));
    EXPECT_TRUE(canvas.Calls[0].PictureMonochrome);
    EXPECT_FALSE(canvas.Calls[1].PictureMonochrome);
}

TEST(DrawTransparent, DrawsNothingOnAMonochromeDevice) {
    RecordingCanvas printer;
    printer.Monochrome = true;
    DrawTransparent(printer, Picture(), RightColumnMask(), 0, 0, 2, 2);
    EXPECT_TRUE(printer.Calls.empty());

    // A monochrome bitmap behind a real canvas gets no drawing either: every bit stays clear.
    Bitmap target = Bitmap::Monochrome(4, 4);
    {
        QtCanvas canvas(target);
        DrawTransparent(canvas, Picture(), RightColumnMask(), 0, 0, 4, 4);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_FALSE(target.Bit(x, y));
}
