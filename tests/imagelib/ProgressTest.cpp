// The progress callback is asked during long decodes; answering 0 stops the decode, which then
// fails and frees what it had (the leak checker runs at exit).
#include <gtest/gtest.h>

#include "Decode.h"

namespace imagelib_test {
namespace {

// Shared by both callbacks; each test resets it before a decode.
int calls = 0;
std::int32_t GoOn() {
    ++calls;
    return 1;
}
// Returning 0 asks the decoder to stop.
std::int32_t Stop() {
    ++calls;
    return 0;
}

struct Sample {
    const char* Name;
    Format Kind;
    Bytes Data;
};

std::vector<Sample> MakeLargeSamples() {
    // The 700 by 600 size makes the decoder ask more than once. There is a noisy photo, 200
    // colours that fit a 256-entry palette for GIF and palette PNG, and four flat quadrants that
    // make long RLE8 runs.
    const Image picture = Photo(700, 600, 3);
    const Image few = Speckles(700, 600, 200, 3);
    const Image stripes = Quadrants(700, 600, {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    return {
        {"png", Format::Png, EncodePng(picture, PngKind::Rgb8)},
        {"png interlaced", Format::Png, EncodePng(few, PngKind::Palette8, true)},
        {"jpeg", Format::Jpeg, EncodeJpeg(picture, JpegKind::Colour)},
        {"jpeg progressive", Format::Jpeg, EncodeJpeg(picture, JpegKind::Progressive)},
        {"jpeg cmyk", Format::Jpeg, EncodeJpeg(picture, JpegKind::Cmyk)},
        {"gif", Format::Gif, EncodeGif(few)},
        {"bmp", Format::Bmp, EncodeBmp(picture, BmpKind::Bits24)},
        {"bmp rle8", Format::Bmp, EncodeBmp(stripes, BmpKind::Rle8)},
    };
}

// Made once: encoding them costs more than decoding them.
const std::vector<Sample>& LargeSamples() {
    // Built on the first call and reused by both tests.
    static const std::vector<Sample> kSamples = MakeLargeSamples();
    return kSamples;
}

TEST(DecodeProgress, GoingOnIsAskedAndTheDecodeSucceeds) {
    for (const Sample& sample : LargeSamples()) {
        SCOPED_TRACE(sample.Name);
        calls = 0;
        const Decoded picture = DecodeBytes(sample.Kind, sample.Data, GoOn);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Height, 600);
        // At least two calls show that the callback was asked during the decode.
        EXPECT_GE(calls, 2);
    }
}

TEST(DecodeProgress, StoppingEndsTheDecodeWithFailureAtOnce) {
    for (const Sample& sample : LargeSamples()) {
        SCOPED_TRACE(sample.Name);
        calls = 0;
        EXPECT_FALSE(DecodeBytes(sample.Kind, sample.Data, Stop));
        // Exactly one call: the first answer of 0 ends the decode.
        EXPECT_EQ(calls, 1);
    }
}

TEST(DecodeProgress, TallNarrowPicturesAreAskedToo) {
    calls = 0;
    // One pixel wide and 600 tall gives only 600 pixels, yet the decode must still ask at least
    // twice.
    const Image tall = Quadrants(1, 600, {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF});
    EXPECT_TRUE(DecodeBytes(Format::Png, EncodePng(tall, PngKind::Rgb8), GoOn));
    EXPECT_GE(calls, 2);
}

}  // namespace
}  // namespace imagelib_test
