#pragma once
// Pictures and monochrome masks, in memory of their own. A colour bitmap holds 0xFFRRGGBB
// pixels, rows top to bottom; a monochrome one holds one bit a pixel, the leftmost in the
// highest bit, rows padded to 32 bits; 1 is drawn white and 0 black, as GDI draws a mask onto a
// device whose background is white and whose text colour is black.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/Color.h"

namespace platform {

// What Pixel answers outside the picture.
constexpr TColor kClrInvalid = 0xFFFFFFFF;

// Pictures of more pixels than this are refused by the readers: a damaged header must not make
// us allocate without bound.
constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 25;
bool AcceptablePictureSize(std::int64_t width, std::int64_t height);

class Bitmap {
  public:
    Bitmap() = default;
    // A colour bitmap, black.
    Bitmap(int width, int height);
    // A monochrome bitmap, all bits 0.
    static Bitmap Monochrome(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    bool IsMonochrome() const { return FMonochrome; }
    // 1 for a mask, 32 for a colour picture, 0 when empty.
    int BitsPerPixel() const { return Empty() ? 0 : FMonochrome ? 1 : 32; }

    // A monochrome pixel reads white for 1 and black for 0.
    TColor Pixel(int x, int y) const;
    // On a monochrome bitmap, white sets the bit and every other colour clears it.
    void SetPixel(int x, int y, TColor color);
    bool Bit(int x, int y) const { return Pixel(x, y) == kClWhite; }
    // The row y of a colour bitmap, 0xFFRRGGBB per pixel.
    std::uint32_t* ScanLine(int y) { return FWords.data() + RowOffset(y); }
    const std::uint32_t* ScanLine(int y) const { return FWords.data() + RowOffset(y); }

    // The rows as they lie in memory, for the drawing code.
    const std::uint8_t* Bits() const {
        return reinterpret_cast<const std::uint8_t*>(FWords.data());
    }
    std::uint8_t* Bits() { return reinterpret_cast<std::uint8_t*>(FWords.data()); }
    int BytesPerLine() const { return 4 * FWordsPerLine; }

  private:
    Bitmap(int width, int height, bool monochrome);
    std::size_t RowOffset(int y) const { return static_cast<std::size_t>(y) * FWordsPerLine; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }

    int FWidth = 0;
    int FHeight = 0;
    bool FMonochrome = false;
    int FWordsPerLine = 0;
    std::vector<std::uint32_t> FWords;
};

// The platform's own BMP reader; none for a missing, damaged or oversized file.
std::optional<Bitmap> LoadBmpFile(const std::string& fileName);

}  // namespace platform
