#pragma once
// Pictures the tests, the seed corpus and the benchmark make themselves, and encoders that turn
// them into PNG, JPEG, GIF and BMP bytes with the field's libraries (BMP by hand).
#include <array>
#include <cstdint>
#include <vector>

namespace imagelib_test {

using Bytes = std::vector<std::uint8_t>;

// Pixels 0xAARRGGBB, rows top to bottom.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Four rectangles: top left, top right, bottom left, bottom right.
Image Quadrants(int width, int height, const std::array<std::uint32_t, 4>& colours);
// Smooth gradients with noise on top, like a photograph; every pixel opaque.
Image Photo(int width, int height, unsigned seed);
// Each pixel one of `count` colours of a fixed palette, chosen at random.
Image Speckles(int width, int height, int count, unsigned seed);
// The distinct colours of a picture (at most 256) in order of first appearance, and the index
// of every pixel among them.
struct Indexed {
    int Width = 0;
    std::vector<std::uint32_t> Palette;
    std::vector<std::uint8_t> Indices;
    unsigned At(int x, int y) const { return Indices[static_cast<std::size_t>(y) * Width + x]; }
};
Indexed IndexedOf(const Image& image);

enum class PngKind { Rgba8, Rgb8, Grey8, GreyAlpha8, Palette8, Rgba16 };
// Grey kinds take the red channel; Palette8 gives tRNS entries for colours that are not opaque.
Bytes EncodePng(const Image& image, PngKind kind, bool interlaced = false);

// ManyScans: grey, progressive, every coefficient in its own scan and refined once (127 scans).
// ScanPerComponent: colour, sequential, Y, Cb and Cr each in a scan of its own.
enum class JpegKind { Colour, Grey, Cmyk, Progressive, ManyScans, ScanPerComponent };
Bytes EncodeJpeg(const Image& image, JpegKind kind, int quality = 95);

struct GifLayout {
    int TransparentIndex = -1;  // written in a graphic control extension before the frame
    bool Interlaced = false;
    int ScreenWidth = 0;  // 0: the frame's size
    int ScreenHeight = 0;
    int Left = 0;
    int Top = 0;
};
// A one-frame GIF89a of the picture's colours (at most 256).
Bytes EncodeGif(const Image& image, const GifLayout& layout = {});

enum class BmpKind {
    Bits1,
    Bits4,
    Bits8,
    Bits16,
    Bits16Fields565,
    Bits24,
    Bits32,
    Rle8,
    Rle4,
    Core8
};
Bytes EncodeBmp(const Image& image, BmpKind kind, bool topDown = false);
// A BMP with a 40-byte header around the given palette and pixel data (masks for bit fields
// follow the header).
Bytes BmpFile(std::int32_t width, std::int32_t height, int bitsPerPixel, std::uint32_t compression,
              const std::vector<std::uint32_t>& palette, const Bytes& pixels,
              const std::vector<std::uint32_t>& masks = {});

}  // namespace imagelib_test
