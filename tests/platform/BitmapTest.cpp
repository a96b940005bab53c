/*
 * Checks the platform Bitmap: colour pixels read and written as TColor values, 1-bit monochrome
 * masks, and QImage views that share the bitmap's memory. It also checks the bound on picture
 * sizes, which limits the pixel count rather than either side. LoadBmpFile is fed bytes that Qt
 * itself encodes: whole, cut short, replaced by PNG, given an oversized header, and with each
 * header bit flipped in turn. The helpers turn a QImage into bytes on disk inside a QTemporaryDir,
 * and ThreeByTwo supplies two known non-white pixels to look for afterwards.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/draw/Bitmap.h"
#include "platform/draw/QtDraw.h"

using namespace platform;

namespace {

// Encodes the image in memory with Qt's writer for the format, so the tests work on real bytes of
// that format.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

std::string WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    // The path comes back in the file system's 8-bit encoding; QFile is destroyed on return,
    // closing the file before the caller reads it.
    return QFile::encodeName(path).toStdString();
}

QImage ThreeByTwo() {
    // A white 3×2 picture with two marked pixels, (0,0) and (2,1), so rows or columns read in the
    // wrong order show up as wrong colours.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    image.setPixel(0, 0, qRgb(10, 20, 30));
    image.setPixel(2, 1, qRgb(200, 100, 50));
    return image;
}

}  // namespace

TEST(Bitmap, ColourPixelsReadAndWriteAsTColor) {
    Bitmap bitmap(3, 2);
    EXPECT_FALSE(bitmap.IsMonochrome());
    EXPECT_EQ(bitmap.BitsPerPixel(), 32);
    // A new bitmap starts black.
    EXPECT_EQ(bitmap.Pixel(2, 1), kClBlack);
    // The palette-relative flag is dropped: reading back gives the plain RGB value.
    bitmap.SetPixel(1, 0, kPaletteRelative | RGB(10, 20, 30));
    EXPECT_EQ(bitmap.Pixel(1, 0), RGB(10, 20, 30));
    // The raw row holds 0xAARRGGBB with alpha FF: 0x0A, 0x14 and 0x1E are 10, 20 and 30.
    EXPECT_EQ(bitmap.ScanLine(0)[1], 0xFF0A141Eu);
    // Reads past width 3 or above row 0 give kClrInvalid.
    EXPECT_EQ(bitmap.Pixel(3, 0), kClrInvalid);
    EXPECT_EQ(bitmap.Pixel(0, -1), kClrInvalid);
    bitmap.SetPixel(5, 5, kClRed);  // outside: ignored
}

TEST(Bitmap, MonochromeBitsReadWhiteForOne) {
    Bitmap mask = Bitmap::Monochrome(9, 2);  // more than a byte a row
    EXPECT_TRUE(mask.IsMonochrome());
    EXPECT_EQ(mask.BitsPerPixel(), 1);
    mask.SetPixel(8, 1, kClWhite);
    // Only pure white sets a bit; silver, though light, stays 0.
    mask.SetPixel(0, 0, kClSilver);  // not white: stays 0
    EXPECT_TRUE(mask.Bit(8, 1));
    EXPECT_FALSE(mask.Bit(0, 0));
    EXPECT_EQ(mask.Pixel(8, 1), kClWhite);
    mask.SetPixel(8, 1, kClBlack);
    EXPECT_FALSE(mask.Bit(8, 1));
}

TEST(Bitmap, QtSeesTheSamePixelsWithoutACopy) {
    Bitmap colour(3, 2);
    colour.SetPixel(2, 1, RGB(1, 2, 3));
    const QImage view = ToQImage(colour);
    // The same address means the QImage reads the Bitmap's own memory rather than a copy.
    EXPECT_EQ(view.constBits(), colour.Bits());
    EXPECT_EQ(view.pixel(2, 1), qRgb(1, 2, 3));

    Bitmap mask = Bitmap::Monochrome(40, 2);  // two words a row
    // Sets pixels on both sides of each byte and 32-bit word boundary, so mistakes in bit order or
    // word order show.
    for (const int x : {0, 7, 8, 31, 32, 39}) mask.SetPixel(x, 1, kClWhite);
    const QImage bits = ToQImage(mask);
    for (int x = 0; x < 40; ++x) {
        const bool set = x == 0 || x == 7 || x == 8 || x == 31 || x == 32 || x == 39;
        EXPECT_EQ(bits.pixelIndex(x, 1), set ? 1 : 0) << x;
        EXPECT_EQ(bits.pixelIndex(x, 0), 0) << x;
    }
    EXPECT_EQ(FromQImage(view).Pixel(2, 1), RGB(1, 2, 3));
}

TEST(Bitmap, OnlyThePixelCountIsBounded) {
    // One side may reach 65535 as long as the total count stays in bounds.
    EXPECT_TRUE(AcceptablePictureSize(65535, 1));
    EXPECT_TRUE(AcceptablePictureSize(1, 65535));
    // 1 << 25 pixels is the most accepted; one more is refused, as are 60000 × 60000 (3.6 billion)
    // and any zero side.
    EXPECT_TRUE(AcceptablePictureSize(std::int64_t{1} << 25, 1));
    EXPECT_FALSE(AcceptablePictureSize((std::int64_t{1} << 25) + 1, 1));
    EXPECT_FALSE(AcceptablePictureSize(60000, 60000));
    EXPECT_FALSE(AcceptablePictureSize(0, 5));
}

TEST(LoadBmpFile, ReadsTheColoursOfABmpFile) {
    QTemporaryDir dir;
    const auto bitmap = LoadBmpFile(WriteFile(dir, "a.bmp", Encoded(ThreeByTwo(), "BMP")));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 3);
    EXPECT_EQ(bitmap->Height(), 2);
    EXPECT_FALSE(bitmap->IsMonochrome());
    EXPECT_EQ(bitmap->Pixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(bitmap->Pixel(2, 1), RGB(200, 100, 50));
    EXPECT_EQ(bitmap->Pixel(1, 0), kClWhite);
}

TEST(LoadBmpFile, RefusesMissingTruncatedForeignAndOversizedFiles) {
    QTemporaryDir dir;
    const QByteArray bmp = Encoded(ThreeByTwo(), "BMP");
    EXPECT_FALSE(LoadBmpFile(dir.filePath("none.bmp").toStdString()));
    EXPECT_FALSE(LoadBmpFile(WriteFile(dir, "cut.bmp", bmp.left(30))));
    EXPECT_FALSE(LoadBmpFile(WriteFile(dir, "png.bmp", Encoded(ThreeByTwo(), "PNG"))));

    // Offsets 18 and 22 hold the width and the height in the BMP info header.
    QByteArray huge = bmp;  // a header that claims 60000 x 60000 pixels
    const char side[4] = {'\x60', '\xEA', 0, 0};
    huge.replace(18, 4, side, 4);
    huge.replace(22, 4, side, 4);
    EXPECT_FALSE(LoadBmpFile(WriteFile(dir, "huge.bmp", huge)));
}

TEST(LoadBmpFile, SurvivesEveryFlippedBitOfTheHeader) {
    QTemporaryDir dir;
    const QByteArray bmp = Encoded(ThreeByTwo(), "BMP");
    // The first 54 bytes are the 14-byte file header and the 40-byte info header.
    for (int byte = 0; byte < 54; ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray damaged = bmp;
            damaged[byte] = static_cast<char>(damaged[byte] ^ (1 << bit));
            const auto bitmap = LoadBmpFile(WriteFile(dir, "flip.bmp", damaged));
            // Any damaged header that still loads must give a size within the bound.
            if (bitmap) {
                EXPECT_TRUE(AcceptablePictureSize(bitmap->Width(), bitmap->Height()));
            }
            // The reserved words and the resolution play no part in the picture.
            const bool harmless = (byte >= 6 && byte < 10) || (byte >= 38 && byte < 46);
            if (harmless) {
                ASSERT_TRUE(bitmap) << "byte " << byte << " bit " << bit;
                EXPECT_EQ(bitmap->Pixel(2, 1), RGB(200, 100, 50));
            }
        }
}
