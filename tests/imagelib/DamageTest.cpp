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
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace imagelib_test {
namespace {

struct Sample {
    const char* name;
    Format format;
    Bytes data;
};

std::vector<Sample> samples() {
    const Image picture = photo(24, 18, 7);
    const Image few = speckles(24, 18, 5, 7);
    return {
        {"png", Format::Png, encodePng(picture, PngKind::Rgb8)},
        {"png interlaced palette", Format::Png, encodePng(few, PngKind::Palette8, true)},
        {"jpeg", Format::Jpeg, encodeJpeg(picture, JpegKind::Colour)},
        {"jpeg progressive", Format::Jpeg, encodeJpeg(picture, JpegKind::Progressive)},
        {"jpeg scan per component", Format::Jpeg, encodeJpeg(picture, JpegKind::ScanPerComponent)},
        {"gif", Format::Gif, encodeGif(few, {.transparentIndex = 2})},
        {"gif interlaced, several sub-blocks", Format::Gif,
         encodeGif(speckles(40, 30, 200, 7), {.interlaced = true})},
        {"bmp 24-bit", Format::Bmp, encodeBmp(picture, BmpKind::Bits24)},
        {"bmp 4-bit", Format::Bmp, encodeBmp(few, BmpKind::Bits4)},
        {"bmp rle8", Format::Bmp, encodeBmp(few, BmpKind::Rle8)},
    };
}

constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

bool sane(const Decoded& picture) {
    return !picture || (picture->width > 0 && picture->height > 0 &&
                        std::int64_t{picture->width} * picture->height <= kMaxPixels);
}

// What a file may lack at its very end and still show whole, as pages serve them: the GIF
// trailer, the JPEG end marker.
Bytes missableEnd(Format format) {
    if (format == Format::Gif) return {0x3B};
    if (format == Format::Jpeg) return {0xFF, 0xD9};
    return {};
}

bool samePixels(const IldaBitmap& a, const IldaBitmap& b) {
    return a.width == b.width && a.height == b.height &&
           std::equal(a.pixels, a.pixels + static_cast<std::size_t>(a.width) * a.height, b.pixels);
}

TEST(DamagedPictures, EveryCutGivesNoPictureButOneLackingOnlyItsEnd) {
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.name);
        const Decoded whole = decodeBytes(sample.format, sample.data);
        ASSERT_TRUE(whole) << "the whole file decodes";
        const Bytes end = missableEnd(sample.format);
        ASSERT_TRUE(std::equal(end.rbegin(), end.rend(), sample.data.rbegin()));
        const std::size_t lackingEnd = sample.data.size() - end.size();
        for (std::size_t cut = 0; cut < sample.data.size(); ++cut) {
            const Bytes head(sample.data.begin(),
                             sample.data.begin() + static_cast<std::ptrdiff_t>(cut));
            const Decoded picture = decodeBytes(sample.format, head);
            if (cut == lackingEnd) {
                ASSERT_TRUE(picture) << "only the end is missing";
                EXPECT_TRUE(samePixels(*picture, *whole));
            } else {
                EXPECT_FALSE(picture) << "cut at " << cut;
            }
        }
    }
}

// A download cut short and closed with an end marker: libjpeg alone would fill the rest grey.
TEST(DamagedPictures, JpegCutInItsDataAndClosedIsRefused) {
    const Bytes whole = encodeJpeg(photo(64, 48, 2), JpegKind::Colour);
    for (std::size_t keep = whole.size() / 2; keep < whole.size() - 2; keep += 7) {
        Bytes closed(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
        closed.insert(closed.end(), {0xFF, 0xD9});
        EXPECT_FALSE(decodeBytes(Format::Jpeg, closed)) << "cut at " << keep;
    }
}

// Where each scan of a JPEG begins: its SOS marker, which coded data never holds.
std::vector<std::size_t> scanStarts(const Bytes& data) {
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
    const Image picture = photo(24, 18, 7);
    const struct {
        JpegKind kind;
        std::size_t scans;
    } cases[] = {{JpegKind::Progressive, 10}, {JpegKind::ScanPerComponent, 3}};
    for (const auto& c : cases) {
        const Bytes whole = encodeJpeg(picture, c.kind);
        const std::vector<std::size_t> starts = scanStarts(whole);
        ASSERT_EQ(starts.size(), c.scans);
        for (std::size_t scan = 1; scan < starts.size(); ++scan) {
            SCOPED_TRACE(::testing::Message()
                         << "cut before scan " << scan + 1 << " of " << c.scans);
            Bytes head(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(starts[scan]));
            EXPECT_FALSE(decodeBytes(Format::Jpeg, head));
            head.insert(head.end(), {0xFF, 0xD9});
            EXPECT_TRUE(decodeBytes(Format::Jpeg, head)) << "closed with an end marker";
        }
    }
}

// PNG checks every chunk, so every flipped bit is refused; the other formats have no checksum
// and may give a different picture, but never a crash or a wild size.
TEST(DamagedPictures, FlippedBitsNeverCrashAndPngRefusesThem) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.name);
        for (std::size_t at = 0; at < sample.data.size(); ++at) {
            Bytes damaged = sample.data;
            damaged[at] ^= static_cast<std::uint8_t>(1u << (at * 3 % 8));
            const Decoded picture = decodeBytes(sample.format, damaged);
            EXPECT_TRUE(sane(picture)) << "flip at " << at;
            if (sample.format == Format::Png) {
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
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.name);
        std::uniform_int_distribution<std::size_t> place(0, sample.data.size() - 1);
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = sample.data;
            for (int i = 0; i < 1 + round % 8; ++i)
                damaged[place(random)] = static_cast<std::uint8_t>(random());
            EXPECT_TRUE(sane(decodeBytes(sample.format, damaged)));
        }
    }
}

// Records the largest single allocation while armed.
std::atomic<bool> armed{false};
std::atomic<std::size_t> largest{0};
void noteAllocation(const volatile void*, std::size_t size) {
    if (armed && size > largest) largest = size;
}
void noteFree(const volatile void*) {}

void putBigEndian(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}
void putLittle16(Bytes& out, std::size_t at, unsigned value) {
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes data =
        encodePng(quadrants(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}), PngKind::Rgb8);
    putBigEndian(data, 16, width);
    putBigEndian(data, 20, height);
    putBigEndian(data, 29, static_cast<std::uint32_t>(crc32(0, data.data() + 12, 17)));
    return data;
}

Bytes jpegClaiming(unsigned width, unsigned height) {
    Bytes data = encodeJpeg(photo(8, 8, 1), JpegKind::Colour);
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

Bytes gifClaiming(unsigned width, unsigned height) {
    Bytes data = encodeGif(quadrants(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}));
    putLittle16(data, 6, width);
    putLittle16(data, 8, height);
    return data;
}

Bytes bmpClaiming(std::int32_t width, std::int32_t height) {
    return bmpFile(width, height, 24, 0, {}, Bytes(12, 0));
}

TEST(PictureBounds, PicturesOverTheBoundAreRefusedBeforeAllocating) {
    if (__sanitizer_install_malloc_and_free_hooks == nullptr) GTEST_SKIP() << "needs ASan";
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree) != 0;
    ASSERT_TRUE(installed);
    constexpr std::uint32_t kBlack = 0xFF000000;
    const Image dot = quadrants(2, 2, {kBlack, kBlack, kBlack, kBlack});
    // 8192 x 4097 is one row over the bound; 2^25 + 1 x 1 one pixel over it.
    const Sample cases[] = {
        {"png 20000 x 20000", Format::Png, pngClaiming(20000, 20000)},
        {"png 8192 x 4097", Format::Png, pngClaiming(8192, 4097)},
        {"png 2^25 + 1 x 1", Format::Png, pngClaiming((1u << 25) + 1, 1)},
        {"png 1 x 2^25 + 1", Format::Png, pngClaiming(1, (1u << 25) + 1)},
        // libpng's rows for this width would take 24 MiB: the bound comes before them.
        {"png 2^23 x 5", Format::Png, pngClaiming(1u << 23, 5)},
        {"jpeg 20000 x 20000", Format::Jpeg, jpegClaiming(20000, 20000)},
        {"jpeg 8192 x 4097", Format::Jpeg, jpegClaiming(8192, 4097)},
        {"gif 65535 x 65535", Format::Gif, gifClaiming(65535, 65535)},
        {"gif 8192 x 4097", Format::Gif, gifClaiming(8192, 4097)},
        {"gif frame far beyond a small screen", Format::Gif,
         encodeGif(dot, {.screenWidth = 2, .screenHeight = 2, .left = 60000, .top = 60000})},
        {"bmp 20000 x 20000", Format::Bmp, bmpClaiming(20000, 20000)},
        {"bmp 20000 x -20000", Format::Bmp, bmpClaiming(20000, -20000)},
        {"bmp 8192 x 4097", Format::Bmp, bmpClaiming(8192, 4097)},
        {"bmp 2^25 + 1 x 1", Format::Bmp, bmpClaiming((1 << 25) + 1, 1)},
        {"bmp 1 x -(2^25 + 1)", Format::Bmp, bmpClaiming(1, -((1 << 25) + 1))},
    };
    for (const Sample& c : cases) {
        SCOPED_TRACE(c.name);
        largest = 0;
        armed = true;
        const Decoded picture = decodeBytes(c.format, c.data);
        armed = false;
        EXPECT_FALSE(picture);
        EXPECT_LT(largest.load(), std::size_t{16} << 20);
    }
}

// A progressive file may repeat near-empty scans over a picture it claims to be huge; the scans
// are limited. Ordinary progressive files have about ten.
TEST(PictureBounds, JpegWithTooManyScansIsRefused) {
    const Image picture = photo(16, 16, 4);
    EXPECT_TRUE(decodeBytes(Format::Jpeg, encodeJpeg(picture, JpegKind::Progressive)));
    EXPECT_FALSE(decodeBytes(Format::Jpeg, encodeJpeg(picture, JpegKind::ManyScans)));
}

// Only the pixel count is bounded: rules and spacers on pages are long and one pixel thin.
TEST(PictureBounds, LongThinPicturesDecode) {
    constexpr std::uint32_t kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;
    const auto wide = [&](int width) {
        return quadrants(width, 1, {kBlue, kWhite, kBlue, kWhite});
    };
    const auto tall = [&](int height) {
        return quadrants(1, height, {kGreen, kGreen, kWhite, kWhite});
    };
    // 65535 is the most GIF can say; libjpeg allows 65500.
    const struct {
        const char* name;
        Format format;
        Image image;
        std::function<Bytes(const Image&)> encode;
    } cases[] = {
        {"png wide", Format::Png, wide(65535),
         [](const Image& i) { return encodePng(i, PngKind::Rgb8); }},
        {"png tall", Format::Png, tall(65535),
         [](const Image& i) { return encodePng(i, PngKind::Rgb8); }},
        {"gif wide", Format::Gif, wide(65535), [](const Image& i) { return encodeGif(i); }},
        {"gif tall", Format::Gif, tall(65535), [](const Image& i) { return encodeGif(i); }},
        {"bmp wide", Format::Bmp, wide(65535),
         [](const Image& i) { return encodeBmp(i, BmpKind::Bits24); }},
        {"bmp tall", Format::Bmp, tall(65535),
         [](const Image& i) { return encodeBmp(i, BmpKind::Bits24); }},
        {"jpeg wide", Format::Jpeg, wide(65500),
         [](const Image& i) { return encodeJpeg(i, JpegKind::Colour); }},
        {"jpeg tall", Format::Jpeg, tall(65500),
         [](const Image& i) { return encodeJpeg(i, JpegKind::Colour); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded picture = decodeBytes(c.format, c.encode(c.image));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, c.image.width);
        ASSERT_EQ(picture->height, c.image.height);
        const int tolerance = c.format == Format::Jpeg ? 8 : 0;
        const int lastX = c.image.width - 1, lastY = c.image.height - 1;
        EXPECT_TRUE(near(pixelAt(*picture, 0, 0), c.image.at(0, 0), tolerance));
        EXPECT_TRUE(near(pixelAt(*picture, lastX, lastY), c.image.at(lastX, lastY), tolerance));
    }
}

// The bound takes in 2^25 pixels in any shape. Run-length data that ends at once keeps these
// files small; the picture is still allocated in full.
TEST(PictureBounds, AsManyPixelsAsTheBoundAreAccepted) {
    for (const auto& [width, height] : {std::pair{8192, 4096}, {1 << 25, 1}, {1, 1 << 25}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        const Decoded picture = decodeBytes(Format::Bmp, bmpFile(width, height, 8, 1, {0}, {0, 1}));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, width);
        EXPECT_EQ(picture->height, height);
        EXPECT_EQ(pixelAt(*picture, width - 1, height - 1), 0u) << "left transparent";
    }
}

}  // namespace
}  // namespace imagelib_test
