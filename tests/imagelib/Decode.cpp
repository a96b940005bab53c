/*
 * Wraps the library's four stream and four file decoders behind a Format switch, always passing
 * the depth and option the viewer uses, and returns the picture in a Decoded that frees it. Each
 * call also expects that a nonzero result comes with a picture and zero comes with none, so every
 * test that decodes checks that agreement. There are also helpers for format names in messages, a
 * per-channel pixel comparison, and a temporary file deleted with its object.
 */
#include "Decode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace imagelib_test {

namespace {
// The viewer passes these; the library must not depend on them.
constexpr std::uint8_t kDepth = 24;
constexpr std::uint8_t kOption = 1;
}  // namespace

const char* NameOf(Format format) {
    switch (format) {
        case Format::Png:
            return "png";
        case Format::Jpeg:
            return "jpeg";
        case Format::Gif:
            return "gif";
        default:
            return "bmp";
    }
}

// Checks each of the four bytes, alpha included: 0xFF102030 against 0xFF122030 passes with
// tolerance 2 and fails with 1.
bool Near(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>(got >> shift & 0xFF),
                  b = static_cast<int>(want >> shift & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

Decoded DecodeBytes(Format format, const Bytes& data, IldaProgress progress) {
    IldaBitmap* picture = nullptr;
    void* palette = nullptr;
    // Narrows the size to 32 bits because the stream entry points take an int32.
    const auto size = static_cast<std::int32_t>(data.size());
    std::int16_t result = 0;
    switch (format) {
        case Format::Png:
            result =
                rpngstream(data.data(), size, kDepth, kOption, &picture, &palette, progress, 0);
            break;
        case Format::Jpeg:
            // The JPEG stream decoder alone takes an extra argument, passed as 1, before the
            // option.
            result =
                rjpgstream(data.data(), size, kDepth, 1, kOption, &picture, &palette, progress, 0);
            break;
        case Format::Gif:
            result = rgifstream(data.data(), size, kDepth, kOption, &picture, &palette, progress, 0,
                                "lzw");
            break;
        case Format::Bmp:
            result =
                rbmpstream(data.data(), size, kDepth, kOption, &picture, &palette, progress, 0);
            break;
    }
    // This is EXPECT rather than ASSERT, so a disagreement is reported but the picture is still
    // handed back and freed.
    EXPECT_EQ(result != 0, picture != nullptr) << "the answer and the picture must agree";
    return Decoded(picture);
}

Decoded DecodeFile(Format format, const std::string& fileName, IldaProgress progress) {
    IldaBitmap* picture = nullptr;
    void* palette = nullptr;
    const char* name = fileName.c_str();
    std::int16_t result = 0;
    switch (format) {
        case Format::Png:
            result = rpng(name, kDepth, kOption, &picture, &palette, progress, 0);
            break;
        case Format::Jpeg:
            result = rjpg(name, kDepth, kOption, &picture, &palette, progress, 0);
            break;
        case Format::Gif:
            result = rgif(name, kDepth, kOption, &picture, &palette, progress, 0, "lzw");
            break;
        case Format::Bmp:
            result = rbmp(name, kDepth, kOption, &picture, &palette, progress, 0);
            break;
    }
    EXPECT_EQ(result != 0, picture != nullptr) << "the answer and the picture must agree";
    return Decoded(picture);
}

// The stream closes when the constructor ends, so the decoders can read the file at once.
TempFile::TempFile(const Bytes& data, const std::string& name)
    : FPath(std::filesystem::path(::testing::TempDir()) / name) {
    std::ofstream out(FPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

// Uses the error_code overload so that a failed removal does not throw from the destructor.
TempFile::~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(FPath, ignored);
}

}  // namespace imagelib_test
