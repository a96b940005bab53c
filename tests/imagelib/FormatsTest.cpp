// Pictures made here with the field's libraries decode, from memory and from a file, to their
// size and colours in every variant of each format.
#include <gtest/gtest.h>

#include <functional>

#include "Decode.h"

namespace imagelib_test {
namespace {

// Colours are packed as 0xAARRGGBB with alpha in the top byte, so each of these is fully opaque.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF,
                        kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// Quadrants fills the top-left, top-right, bottom-left and bottom-right with the four colours in
// that order; at 20 by 14 the halves meet at column 10 and row 7.
const Image kColours = Quadrants(20, 14, {kRed, kGreen, kBlue, kWhite});
const Image kGreys = Quadrants(20, 14, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF});
// Only black and white, so it fits a two-colour palette. The odd size gives unequal halves: 10 and
// 11 columns, 6 and 7 rows. For BMP it also gives rows whose byte lengths aren't multiples of
// four, e.g. 63 bytes at 24 bits.
const Image kTwoColours = Quadrants(21, 13, {kBlack, kWhite, kWhite, kBlack});
// Alpha per quadrant is 0xFF, 0x80, 0x00 and 0xFF; the expected value of the fully clear quadrant
// still holds blue in its colour bits.
const Image kTranslucent = Quadrants(20, 14, {kRed, 0x8000FF00, 0x000000FF, kWhite});
const Image kTranslucentGreys = Quadrants(20, 14, {0xFF000000, 0x80555555, 0x00AAAAAA, 0xFFFFFFFF});
// Blocks of 16 x 16, so that JPEG's blocks and colour subsampling never straddle two colours.
const Image kBlocks = Quadrants(64, 48, {kRed, kGreen, kBlue, kWhite});
const Image kGreyBlocks = Quadrants(64, 48, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF});

// One encoded variant. Encode runs only when the test reaches the case, and Kind tells the decoder
// which format to read. Expected must refer to a picture that lives as long as kCases, as the
// namespace-scope images above do.
struct Case {
    const char* Name;
    Format Kind;
    std::function<Bytes()> Encode;
    const Image& Expected;
    int Tolerance;  // per channel; 0 for lossless formats
};

// JPEG blends colours across the quadrants' borders; its pictures are compared inside them.
constexpr int kBorder = 4;

// True only for lossy cases (tolerance above 0) when x or y lies within kBorder of the middle; for
// the 64-wide blocks, columns 28 to 35 are skipped.
bool NearBorder(const Image& image, int x, int y, int tolerance) {
    const auto close = [](int at, int middle) {
        return at >= middle - kBorder && at < middle + kBorder;
    };
    return tolerance > 0 && (close(x, image.Width / 2) || close(y, image.Height / 2));
}

// The size asserts return from this helper before the loop could read past the picture. Every
// mismatch is counted, but only the first three are reported; the final check fails if any were
// found.
void ExpectPicture(const IldaBitmap& picture, const Image& expected, int tolerance) {
    ASSERT_EQ(picture.Width, expected.Width);
    ASSERT_EQ(picture.Height, expected.Height);
    int wrong = 0;
    for (int y = 0; y < expected.Height; ++y) {
        for (int x = 0; x < expected.Width; ++x) {
            if (NearBorder(expected, x, y, tolerance)) continue;
            // Because of the short-circuit, ++wrong runs only for a wrong pixel, so the count
            // holds every mismatch while the messages stop after three.
            if (!Near(PixelAt(picture, x, y), expected.At(x, y), tolerance) && ++wrong <= 3) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex
                              << PixelAt(picture, x, y) << " instead of " << expected.At(x, y);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Lossless variants must match exactly. JPEG ones get 8 per channel and rely on the 16-aligned
// blocks and the border skip. The 1-bit variant needs the two-colour picture.
const Case kCases[] = {
    {"png rgba", Format::Png, [] { return EncodePng(kTranslucent, PngKind::Rgba8); }, kTranslucent,
     0},
    {"png rgb", Format::Png, [] { return EncodePng(kColours, PngKind::Rgb8); }, kColours, 0},
    {"png rgb interlaced", Format::Png, [] { return EncodePng(kColours, PngKind::Rgb8, true); },
     kColours, 0},
    {"png grey", Format::Png, [] { return EncodePng(kGreys, PngKind::Grey8); }, kGreys, 0},
    {"png grey with alpha", Format::Png,
     [] { return EncodePng(kTranslucentGreys, PngKind::GreyAlpha8); }, kTranslucentGreys, 0},
    {"png palette with tRNS", Format::Png,
     [] { return EncodePng(kTranslucent, PngKind::Palette8); }, kTranslucent, 0},
    {"png 16-bit rgba", Format::Png, [] { return EncodePng(kTranslucent, PngKind::Rgba16); },
     kTranslucent, 0},
    {"jpeg colour", Format::Jpeg, [] { return EncodeJpeg(kBlocks, JpegKind::Colour); }, kBlocks, 8},
    {"jpeg grey", Format::Jpeg, [] { return EncodeJpeg(kGreyBlocks, JpegKind::Grey); }, kGreyBlocks,
     8},
    {"jpeg progressive", Format::Jpeg, [] { return EncodeJpeg(kBlocks, JpegKind::Progressive); },
     kBlocks, 8},
    {"jpeg scan per component", Format::Jpeg,
     [] { return EncodeJpeg(kBlocks, JpegKind::ScanPerComponent); }, kBlocks, 8},
    {"jpeg cmyk", Format::Jpeg, [] { return EncodeJpeg(kBlocks, JpegKind::Cmyk); }, kBlocks, 8},
    {"gif", Format::Gif, [] { return EncodeGif(kColours); }, kColours, 0},
    {"gif interlaced", Format::Gif, [] { return EncodeGif(kColours, {.Interlaced = true}); },
     kColours, 0},
    {"bmp 1-bit", Format::Bmp, [] { return EncodeBmp(kTwoColours, BmpKind::Bits1); }, kTwoColours,
     0},
    {"bmp 4-bit", Format::Bmp, [] { return EncodeBmp(kTwoColours, BmpKind::Bits4); }, kTwoColours,
     0},
    {"bmp 8-bit", Format::Bmp, [] { return EncodeBmp(kColours, BmpKind::Bits8); }, kColours, 0},
    {"bmp 8-bit top-down", Format::Bmp, [] { return EncodeBmp(kColours, BmpKind::Bits8, true); },
     kColours, 0},
    {"bmp 8-bit os/2 header", Format::Bmp, [] { return EncodeBmp(kColours, BmpKind::Core8); },
     kColours, 0},
    {"bmp 16-bit 5-5-5", Format::Bmp, [] { return EncodeBmp(kColours, BmpKind::Bits16); }, kColours,
     0},
    {"bmp 16-bit 5-6-5 fields", Format::Bmp,
     [] { return EncodeBmp(kColours, BmpKind::Bits16Fields565); }, kColours, 0},
    {"bmp 24-bit", Format::Bmp, [] { return EncodeBmp(kTwoColours, BmpKind::Bits24); }, kTwoColours,
     0},
    {"bmp 24-bit top-down", Format::Bmp, [] { return EncodeBmp(kColours, BmpKind::Bits24, true); },
     kColours, 0},
    {"bmp 32-bit", Format::Bmp, [] { return EncodeBmp(kColours, BmpKind::Bits32); }, kColours, 0},
    {"bmp rle8", Format::Bmp, [] { return EncodeBmp(kColours, BmpKind::Rle8); }, kColours, 0},
    {"bmp rle4", Format::Bmp, [] { return EncodeBmp(kTwoColours, BmpKind::Rle4); }, kTwoColours, 0},
};

// Each case is encoded once, and the same bytes are decoded both from memory and through a
// temporary file. An ASSERT failure here ends the whole test, so the later cases go unchecked.
TEST(PictureFormats, EachVariantDecodesFromMemoryAndFromFile) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        const Bytes data = c.Encode();
        const Decoded fromMemory = DecodeBytes(c.Kind, data);
        ASSERT_TRUE(fromMemory);
        ExpectPicture(*fromMemory, c.Expected, c.Tolerance);
        const TempFile file(data);
        const Decoded fromFile = DecodeFile(c.Kind, file.Path());
        ASSERT_TRUE(fromFile);
        ExpectPicture(*fromFile, c.Expected, c.Tolerance);
    }
}

TEST(PictureFormats, GifTransparentIndexGetsAlphaZeroAndKeepsItsColour) {
    // kColours' palette in order of appearance: red 0, green 1, blue 2, white 3.
    const Decoded picture = DecodeBytes(Format::Gif, EncodeGif(kColours, {.TransparentIndex = 1}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(PixelAt(*picture, 0, 0), kRed);
    // The top-right quadrant uses palette index 1: its alpha drops to zero while the green bits
    // stay.
    EXPECT_EQ(PixelAt(*picture, 19, 0), 0x0000FF00u);
    EXPECT_EQ(PixelAt(*picture, 0, 13), kBlue);
    EXPECT_EQ(PixelAt(*picture, 19, 13), kWhite);
}

// A 4 by 3 frame at (5, 4) on a 10 by 8 screen covers columns 5 to 8 and rows 4 to 6; interlaced,
// its rows are stored in the order 0, 2, 1.
TEST(PictureFormats, GifFrameSitsAtItsPlaceOnTheScreen) {
    const Image frame = Quadrants(4, 3, {kRed, kGreen, kBlue, kWhite});
    const Decoded picture = DecodeBytes(
        Format::Gif,
        EncodeGif(frame,
                  {.Interlaced = true, .ScreenWidth = 10, .ScreenHeight = 8, .Left = 5, .Top = 4}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, 10);
    EXPECT_EQ(picture->Height, 8);
    EXPECT_EQ(PixelAt(*picture, 4, 4), 0u) << "outside the frame: transparent";
    EXPECT_EQ(PixelAt(*picture, 5, 4), kRed);
    EXPECT_EQ(PixelAt(*picture, 8, 6), kWhite);
    EXPECT_EQ(PixelAt(*picture, 9, 7), 0u);
}

// A 4 by 4 frame at (2, 1) reaches column 6 and row 5, beyond the 3 by 3 screen, so the picture
// takes the frame's extent of 6 by 5; (5, 4) is the frame's bottom-right pixel.
TEST(PictureFormats, GifFrameBeyondTheScreenWidensThePicture) {
    const Image frame = Quadrants(4, 4, {kRed, kGreen, kBlue, kWhite});
    const Decoded picture = DecodeBytes(
        Format::Gif, EncodeGif(frame, {.ScreenWidth = 3, .ScreenHeight = 3, .Left = 2, .Top = 1}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, 6);
    EXPECT_EQ(picture->Height, 5);
    EXPECT_EQ(PixelAt(*picture, 5, 4), kWhite);
}

// Run-length data written by hand: runs, an absolute group with its padding, a delta, an early
// end of line and an early end of bitmap; what the data skips stays transparent.
TEST(PictureFormats, BmpRunLengthEscapes) {
    // Entries are 0xRRGGBB without alpha, and the decoded colours come out opaque; the data never
    // uses index 0.
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // Compression 1 and 2 are the BMP codes for RLE8 and RLE4. In Data, a pair (n, v) is a run of
    // n pixels, and 0 followed by n of 3 or more starts n literal indices padded to an even byte
    // count. 0 0 ends the line, 0 1 ends the bitmap, and 0 2 dx dy moves. In RLE4 each byte packs
    // two indices that alternate through the run.
    const struct {
        const char* Name;
        int Bits;
        std::uint32_t Compression;
        Bytes Data;
    } cases[] = {
        {"rle8",
         8,
         1,
         {3, 1, 0, 3, 2, 3, 1, 0, 0, 0,  // bottom row: 1 1 1 2 3 1
          0, 2, 1, 0, 2, 3,              // delta right 1: row 1 = _ 3 3
          0, 1}},
        {"rle4",
         4,
         2,
         {3, 0x11, 0, 3, 0x23, 0x10, 0, 0,  // bottom row: 1 1 1 2 3 1
          0, 2, 1, 0, 2, 0x33,              // delta right 1: row 1 = _ 3 3
          0, 1}},
    };
    // k_ is zero, so whatever the data never reaches decodes as transparent black.
    constexpr std::uint32_t kR = 0xFFFF0000, kG = 0xFF00FF00, kB = 0xFF0000FF, k_ = 0;
    // Rows are listed from top to bottom. The file fills from the bottom up, so the first encoded
    // row is expected[2], and the early end of bitmap leaves the top row empty.
    const std::uint32_t expected[3][6] = {
        {k_, k_, k_, k_, k_, k_}, {k_, kB, kB, k_, k_, k_}, {kR, kR, kR, kG, kB, kR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Decoded picture =
            DecodeBytes(Format::Bmp, BmpFile(6, 3, c.Bits, c.Compression, palette, c.Data));
        ASSERT_TRUE(picture);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(PixelAt(*picture, x, y), expected[y][x]) << x << "," << y;
        }
    }
}

// The pixel data {0, 7, 0, 0} holds index 0 and index 7, then two bytes that pad the row to four;
// the palette has only one entry.
TEST(PictureFormats, BmpIndexBeyondThePaletteShowsBlack) {
    const Decoded picture = DecodeBytes(Format::Bmp, BmpFile(2, 1, 8, 0, {0xFF0000}, {0, 7, 0, 0}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(PixelAt(*picture, 0, 0), kRed);
    EXPECT_EQ(PixelAt(*picture, 1, 0), kBlack);
}

}  // namespace
}  // namespace imagelib_test
