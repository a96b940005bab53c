// Damaged, cut and oversized pictures give no picture: no crash, no hang, no huge allocation.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <random>
#include <utility>

#include "Decode.h"

// ASan's allocation hooks, present only in sanitizer builds (which is how the tests run).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*))
    __attribute__((weak));

namespace imagelib_test {
namespace {

struct Sample {
    const char* Name;
    Format Kind;
    Bytes Data;
};

std::vector<Sample> Samples() {
    const Image picture = Photo(24, 18, 7);
    const Image few = Speckles(24, 18, 5, 7);
    return {
        {"png", Format::Png, EncodePng(picture, PngKind::Rgb8)},
        {"png interlaced palette", Format::Png, EncodePng(few, PngKind::Palette8, true)},
        {"jpeg", Format::Jpeg, EncodeJpeg(picture, JpegKind::Colour)},
        {"jpeg progressive", Format::Jpeg, EncodeJpeg(picture, JpegKind::Progressive)},
        {"jpeg scan per component", Format::Jpeg, EncodeJpeg(picture, JpegKind::ScanPerComponent)},
        {"gif", Format::Gif, EncodeGif(few, {.TransparentIndex = 2})},
        {"gif interlaced, several sub-blocks", Format::Gif,
         EncodeGif(Speckles(40, 30, 200, 7), {.Interlaced = true})},
        {"bmp 24-bit", Format::Bmp, EncodeBmp(picture, BmpKind::Bits24)},
        {"bmp 4-bit", Format::Bmp, EncodeBmp(few, BmpKind::Bits4)},
        {"bmp rle8", Format::Bmp, EncodeBmp(few, BmpKind::Rle8)},
    };
}

constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

bool Sane(const Decoded& picture) {
    return !picture || (picture->Width > 0 && picture->Height > 0 &&
                        std::int64_t{picture->Width} * picture->Height <= kMaxPixels);
}

// What a file may lack at its very end and still show whole, as pages serve them: the GIF
// trailer, the JPEG end marker.
Bytes MissableEnd(Format format) {
    if (format == Format::Gif) return {0x3B};
    if (format == Format::Jpeg) return {0xFF, 0xD9};
    return {};
}

bool SamePixels(const IldaBitmap& a, const IldaBitmap& b) {
    return a.Width == b.Width && a.Height == b.Height &&
           std::equal(a.Pixels, a.Pixels + static_cast<std::size_t>(a.Width) * a.Height, b.Pixels);
}

TEST(DamagedPictures, EveryCutGivesNoPictureButOneLackingOnlyItsEnd) {
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.Name);
        const Decoded whole = DecodeBytes(sample.Kind, sample.Data);
        ASSERT_TRUE(whole) << "the whole file decodes";
        const Bytes end = MissableEnd(sample.Kind);
        ASSERT_TRUE(std::equal(end.rbegin(), end.rend(), sample.Data.rbegin()));
        const std::size_t lackingEnd = sample.Data.size() - end.size();
        for (std::size_t cut = 0; cut < sample.Data.size(); ++cut) {
            const Bytes head(sample.Data.begin(),
                             sample.Data.begin() + static_cast<std::ptrdiff_t>(cut));
            const Decoded picture = DecodeBytes(sample.Kind, head);
            if (cut == lackingEnd) {
                ASSERT_TRUE(picture) << "only the end is missing";
                EXPECT_TRUE(SamePixels(*picture, *whole));
            } else {
                EXPECT_FALSE(picture) << "cut at " << cut;
            }
        }
    }
}

// A download cut short and closed with an end marker: libjpeg alone would fill the rest grey.
TEST(DamagedPictures, JpegCutInItsDataAndClosedIsRefused) {
    const Bytes whole = EncodeJpeg(Photo(64, 48, 2), JpegKind::Colour);
    for (std::size_t keep = whole.size() / 2; keep < whole.size() - 2; keep += 7) {
        Bytes closed(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
        closed.insert(closed.end(), {0xFF, 0xD9});
        EXPECT_FALSE(DecodeBytes(Format::Jpeg, closed)) << "cut at " << keep;
    }
}

// Where each scan of a JPEG begins: its SOS marker, which coded data never holds.
std::vector<std::size_t> ScanStarts(const Bytes& data) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + 1 < data.size(); ++at) {
        if (data[at] == 0xFF && data[at + 1] == 0xDA) starts.push_back(at);
    }
    return starts;
}

// Every scan but the last leaves the picture unfinished: coarse coefficients of a progressive
// file, a missing colour of a sequential one. Lacking its end marker, such a file was cut, and
// libjpeg's guess is refused; closed with its marker it is what its encoder made (an encoder may
// stop refining early), and it shows.
TEST(DamagedPictures, JpegCutBetweenItsScansIsRefusedUnlessClosed) {
    const Image picture = Photo(24, 18, 7);
    const struct {
        JpegKind Kind;
        std::size_t Scans;
    } cases[] = {{JpegKind::Progressive, 10}, {JpegKind::ScanPerComponent, 3}};
    for (const auto& c : cases) {
        const Bytes whole = EncodeJpeg(picture, c.Kind);
        const std::vector<std::size_t> starts = ScanStarts(whole);
        ASSERT_EQ(starts.size(), c.Scans);
        for (std::size_t scan = 1; scan < starts.size(); ++scan) {
            SCOPED_TRACE(::testing::Message()
                         << "cut before scan " << scan + 1 << " of " << c.Scans);
            Bytes head(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(starts[scan]));
            EXPECT_FALSE(DecodeBytes(Format::Jpeg, head));
            head.insert(head.end(), {0xFF, 0xD9});
            EXPECT_TRUE(DecodeBytes(Format::Jpeg, head)) << "closed with an end marker";
        }
    }
}

// PNG checks every chunk, so every flipped bit is refused; the other formats have no checksum
// and may give a different picture, but never a crash or a wild size.
TEST(DamagedPictures, FlippedBitsNeverCrashAndPngRefusesThem) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.Name);
        for (std::size_t at = 0; at < sample.Data.size(); ++at) {
            Bytes damaged = sample.Data;
            damaged[at] ^= static_cast<std::uint8_t>(1u << (at * 3 % 8));
            const Decoded picture = DecodeBytes(sample.Kind, damaged);
            EXPECT_TRUE(Sane(picture)) << "flip at " << at;
            if (sample.Kind == Format::Png) {
                EXPECT_FALSE(picture) << "flip at " << at;
            }
        }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "")
        << "the libraries' warnings are silenced";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "")
        << "the libraries' warnings are silenced";
}

TEST(DamagedPictures, RandomOverwritesNeverCrash) {
    std::mt19937 random(2024);
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.Name);
        std::uniform_int_distribution<std::size_t> place(0, sample.Data.size() - 1);
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = sample.Data;
            for (int i = 0; i < 1 + round % 8; ++i)
                damaged[place(random)] = static_cast<std::uint8_t>(random());
            EXPECT_TRUE(Sane(DecodeBytes(sample.Kind, damaged)));
        }
    }
}

// Records the largest single allocation while armed.
std::atomic<bool> armed{false};
std::atomic<std::size_t> largest{0};
void NoteAllocation(const volatile void*, std::size_t size) {
    if (armed && size > largest) largest = size;
}
void NoteFree(const volatile void*) {}

void PutBigEndian(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}
void PutLittle16(Bytes& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes data =
        EncodePng(Quadrants(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}), PngKind::Rgb8);
    PutBigEndian(data, 16, width);
    PutBigEndian(data, 20, height);
    PutBigEndian(data, 29, static_cast<std::uint32_t>(crc32(0, data.data() + 12, 17)));
    return data;
}

Bytes JpegClaiming(unsigned width, unsigned height) {
    Bytes data = EncodeJpeg(Photo(8, 8, 1), JpegKind::Colour);
    const std::uint8_t startOfFrame[] = {0xFF, 0xC0};
    const auto sof =
        std::search(data.begin(), data.end(), std::begin(startOfFrame), std::end(startOfFrame));
    const std::size_t at = static_cast<std::size_t>(sof - data.begin());
    data[at + 5] = static_cast<std::uint8_t>(height >> 8);
    data[at + 6] = static_cast<std::uint8_t>(height);
    data[at + 7] = static_cast<std::uint8_t>(width >> 8);
    data[at + 8] = static_cast<std::uint8_t>(width);
    return data;
}

Bytes GifClaiming(unsigned width, unsigned height) {
    Bytes data = EncodeGif(Quadrants(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}));
    PutLittle16(data, 6, width);
    PutLittle16(data, 8, height);
    return data;
}

Bytes BmpClaiming(std::int32_t width, std::int32_t height) {
    return BmpFile(width, height, 24, 0, {}, Bytes(12, 0));
}

TEST(PictureBounds, PicturesOverTheBoundAreRefusedBeforeAllocating) {
    if (__sanitizer_install_malloc_and_free_hooks == nullptr) GTEST_SKIP() << "needs ASan";
    static const bool kInstalled =
        __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
    ASSERT_TRUE(kInstalled);
    constexpr std::uint32_t kBlack = 0xFF000000;
    const Image dot = Quadrants(2, 2, {kBlack, kBlack, kBlack, kBlack});
    // 8192 x 4097 is one row over the bound; 2^25 + 1 x 1 one pixel over it.
    const Sample cases[] = {
        {"png 20000 x 20000", Format::Png, PngClaiming(20000, 20000)},
        {"png 8192 x 4097", Format::Png, PngClaiming(8192, 4097)},
        {"png 2^25 + 1 x 1", Format::Png, PngClaiming((1u << 25) + 1, 1)},
        {"png 1 x 2^25 + 1", Format::Png, PngClaiming(1, (1u << 25) + 1)},
        // libpng's rows for this width would take 24 MiB: the bound comes before them.
        {"png 2^23 x 5", Format::Png, PngClaiming(1u << 23, 5)},
        {"jpeg 20000 x 20000", Format::Jpeg, JpegClaiming(20000, 20000)},
        {"jpeg 8192 x 4097", Format::Jpeg, JpegClaiming(8192, 4097)},
        {"gif 65535 x 65535", Format::Gif, GifClaiming(65535, 65535)},
        {"gif 8192 x 4097", Format::Gif, GifClaiming(8192, 4097)},
        {"gif frame far beyond a small screen", Format::Gif,
         EncodeGif(dot, {.ScreenWidth = 2, .ScreenHeight = 2, .Left = 60000, .Top = 60000})},
        {"bmp 20000 x 20000", Format::Bmp, BmpClaiming(20000, 20000)},
        {"bmp 20000 x -20000", Format::Bmp, BmpClaiming(20000, -20000)},
        {"bmp 8192 x 4097", Format::Bmp, BmpClaiming(8192, 4097)},
        {"bmp 2^25 + 1 x 1", Format::Bmp, BmpClaiming((1 << 25) + 1, 1)},
        {"bmp 1 x -(2^25 + 1)", Format::Bmp, BmpClaiming(1, -((1 << 25) + 1))},
    };
    for (const Sample& c : cases) {
        SCOPED_TRACE(c.Name);
        largest = 0;
        armed = true;
        const Decoded picture = DecodeBytes(c.Kind, c.Data);
        armed = false;
        EXPECT_FALSE(picture);
        EXPECT_LT(largest.load(), std::size_t{16} << 20);
    }
}

// A progressive file may repeat near-empty scans over a picture it claims to be huge; the scans
// are limited. Ordinary progressive files have about ten.
TEST(PictureBounds, JpegWithTooManyScansIsRefused) {
    const Image picture = Photo(16, 16, 4);
    EXPECT_TRUE(DecodeBytes(Format::Jpeg, EncodeJpeg(picture, JpegKind::Progressive)));
    EXPECT_FALSE(DecodeBytes(Format::Jpeg, EncodeJpeg(picture, JpegKind::ManyScans)));
}

// Only the pixel count is bounded: rules and spacers on pages are long and one pixel thin.
TEST(PictureBounds, LongThinPicturesDecode) {
    constexpr std::uint32_t kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;
    const auto wide = [&](int width) {
        return Quadrants(width, 1, {kBlue, kWhite, kBlue, kWhite});
    };
    const auto tall = [&](int height) {
        return Quadrants(1, height, {kGreen, kGreen, kWhite, kWhite});
    };
    // 65535 is the most GIF can say; libjpeg allows 65500.
    const struct {
        const char* Name;
        Format Kind;
        Image Picture;
        std::function<Bytes(const Image&)> Encode;
    } cases[] = {
        {"png wide", Format::Png, wide(65535),
         [](const Image& i) { return EncodePng(i, PngKind::Rgb8); }},
        {"png tall", Format::Png, tall(65535),
         [](const Image& i) { return EncodePng(i, PngKind::Rgb8); }},
        {"gif wide", Format::Gif, wide(65535), [](const Image& i) { return EncodeGif(i); }},
        {"gif tall", Format::Gif, tall(65535), [](const Image& i) { return EncodeGif(i); }},
        {"bmp wide", Format::Bmp, wide(65535),
         [](const Image& i) { return EncodeBmp(i, BmpKind::Bits24); }},
        {"bmp tall", Format::Bmp, tall(65535),
         [](const Image& i) { return EncodeBmp(i, BmpKind::Bits24); }},
        {"jpeg wide", Format::Jpeg, wide(65500),
         [](const Image& i) { return EncodeJpeg(i, JpegKind::Colour); }},
        {"jpeg tall", Format::Jpeg, tall(65500),
         [](const Image& i) { return EncodeJpeg(i, JpegKind::Colour); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Decoded picture = DecodeBytes(c.Kind, c.Encode(c.Picture));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->Width, c.Picture.Width);
        ASSERT_EQ(picture->Height, c.Picture.Height);
        const int tolerance = c.Kind == Format::Jpeg ? 8 : 0;
        const int lastX = c.Picture.Width - 1, lastY = c.Picture.Height - 1;
        EXPECT_TRUE(Near(PixelAt(*picture, 0, 0), c.Picture.At(0, 0), tolerance));
        EXPECT_TRUE(Near(PixelAt(*picture, lastX, lastY), c.Picture.At(lastX, lastY), tolerance));
    }
}

// The bound takes in 2^25 pixels in any shape. Run-length data that ends at once keeps these
// files small; the picture is still allocated in full.
TEST(PictureBounds, AsManyPixelsAsTheBoundAreAccepted) {
    for (const auto& [width, height] : {std::pair{8192, 4096}, {1 << 25, 1}, {1, 1 << 25}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        const Decoded picture = DecodeBytes(Format::Bmp, BmpFile(width, height, 8, 1, {0}, {0, 1}));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Width, width);
        EXPECT_EQ(picture->Height, height);
        EXPECT_EQ(PixelAt(*picture, width - 1, height - 1), 0u) << "left transparent";
    }
}

}  // namespace
}  // namespace imagelib_test
