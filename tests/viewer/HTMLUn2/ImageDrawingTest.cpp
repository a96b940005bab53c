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
    picture.SetPixel(0, 0, clRed);
    picture.SetPixel(1, 0, clBlue);
    picture.SetPixel(0, 1, clYellow);
    picture.SetPixel(1, 1, clWhite);
    return picture;
}

Bitmap RightColumnMask() {
    Bitmap mask = Bitmap::Monochrome(2, 2);
    mask.SetPixel(1, 0, clWhite);
    mask.SetPixel(1, 1, clWhite);
    return mask;
}

}  // namespace

TEST(DrawTransparent, KeepsTheBackgroundWhereTheMaskIsOneAndDrawsThePictureElsewhere) {
    const Bitmap picture = Picture();
    Bitmap target = Filled(7, 6, clGreen);
    {
        QtCanvas canvas(target);
        DrawTransparent(canvas, picture, RightColumnMask(), 2, 1, 4, 4);  // each pixel 2 x 2
    }
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            TColor expected = clGreen;
            if (x >= 2 && x < 4 && y >= 1 && y < 3) expected = clRed;
            if (x >= 2 && x < 4 && y >= 3 && y < 5) expected = clYellow;
            EXPECT_EQ(target.Pixel(x, y), expected) << x << "," << y;
        }
    const Bitmap untouched = Picture();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(picture.Pixel(x, y), untouched.Pixel(x, y));
}

TEST(DrawTransparent, ClearsWithTheMaskThenOrsInThePicture) {
    RecordingCanvas canvas;
    DrawTransparent(canvas, Picture(), RightColumnMask(), 2, 1, 4, 4);
    EXPECT_EQ(canvas.Drawing(), (std::vector<std::string>{"StretchDraw 2,1-6,5 2x2 And",
                                                          "StretchDraw 2,1-6,5 2x2 Or"}));
    EXPECT_TRUE(canvas.calls[0].pictureMonochrome);
    EXPECT_FALSE(canvas.calls[1].pictureMonochrome);
}

TEST(DrawTransparent, DrawsNothingOnAMonochromeDevice) {
    RecordingCanvas printer;
    printer.monochrome = true;
    DrawTransparent(printer, Picture(), RightColumnMask(), 0, 0, 2, 2);
    EXPECT_TRUE(printer.calls.empty());

    Bitmap target = Bitmap::Monochrome(4, 4);
    {
        QtCanvas canvas(target);
        DrawTransparent(canvas, Picture(), RightColumnMask(), 0, 0, 4, 4);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_FALSE(target.Bit(x, y));
}
