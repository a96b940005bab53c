/*
 * Stores colour and one-bit pictures in a flat vector of 32-bit words, one word per colour pixel
 * or per 32 mask pixels, and reads BMP files into them through Qt. Pixel and SetPixel check
 * bounds, then address a word through ScanLine. For masks, BitOf finds the bit so that the bytes
 * in memory keep the leftmost pixel in the high bit of the first byte on either byte order.
 */
#include "platform/draw/Bitmap.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <bit>

#include "platform/draw/QtDraw.h"

namespace platform {
namespace {

// A monochrome row's word holds its leftmost pixel in the highest bit of its first byte.
std::uint32_t BitOf(int x) {
    // On little-endian machines, byte (x >> 3) & 3 of the word is the low byte first. For x = 10:
    // byte 1, so 0x80 << 8 = 0x8000, then >> 2 gives 0x2000.
    return std::endian::native == std::endian::little ? 0x80u << (8 * ((x >> 3) & 3)) >> (x & 7)
                                                      : 0x80000000u >> (x & 31);
}

}  // namespace

bool AcceptablePictureSize(std::int64_t width, std::int64_t height) {
    // The product is taken in 64 bits, so no int-sized width and height can overflow; the limit is
    // 2^25 pixels.
    return width > 0 && height > 0 && width * height <= kMaxPicturePixels;
}

Bitmap::Bitmap(int width, int height, bool monochrome)
    : FWidth(std::max(width, 0)),
      FHeight(std::max(height, 0)),
      FMonochrome(monochrome),
      FWordsPerLine(monochrome ? (FWidth + 31) / 32 : FWidth),
      FWords(static_cast<std::size_t>(FWordsPerLine) * FHeight, monochrome ? 0u : 0xFF000000u) {}

Bitmap::Bitmap(int width, int height) : Bitmap(width, height, false) {}

Bitmap Bitmap::Monochrome(int width, int height) { return Bitmap(width, height, true); }

TColor Bitmap::Pixel(int x, int y) const {
    if (!Inside(x, y)) return kClrInvalid;
    // x >> 5 picks the row's word that holds pixel x.
    if (FMonochrome) return ScanLine(y)[x >> 5] & BitOf(x) ? kClWhite : kClBlack;
    const std::uint32_t pixel = ScanLine(y)[x];
    // The top byte is dropped.
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

void Bitmap::SetPixel(int x, int y, TColor color) {
    if (!Inside(x, y)) return;
    const TColor rgb = ColorToRGB(color);
    if (!FMonochrome) {
        ScanLine(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(GetRValue(rgb)) << 16 |
                         static_cast<std::uint32_t>(GetGValue(rgb)) << 8 |
                         static_cast<std::uint32_t>(GetBValue(rgb));
    } else if (rgb == kClWhite) {
        // Only exact white after ColorToRGB sets a mask bit.
        ScanLine(y)[x >> 5] |= BitOf(x);
    } else {
        ScanLine(y)[x >> 5] &= ~BitOf(x);
    }
}

std::optional<Bitmap> LoadBmpFile(const std::string& fileName) {
    QFile file(QFile::decodeName(fileName.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&file, "bmp");
    // Only the BMP reader is tried, whatever the file holds.
    reader.setAutoDetectImageFormat(false);
    // The size comes from the header before any pixels are decoded, so an oversized or unknown
    // size (-1 by -1) is refused before any allocation.
    const QSize size = reader.size();
    if (!AcceptablePictureSize(size.width(), size.height())) return std::nullopt;
    QImage image;
    if (!reader.read(&image)) return std::nullopt;
    return FromQImage(image);
}

}  // namespace platform
