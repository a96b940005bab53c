// The nine functions the viewer looks up by name. Every one catches everything: nothing may
// escape into a caller that knows only C.
#include "imagelib/Exports.h"

#include <type_traits>

#include "imagelib/Decoders.h"
#include "imagelib/FileBytes.h"

namespace {

using imagelib::Bytes;
using Decoder = imagelib::Picture (*)(Bytes, imagelib::Progress&);

// The colour depth, the decode option, the palette and the trailing arguments do not change
// the result: every picture is 32-bit, and on 8-bit screens the viewer maps it itself.
std::int16_t DecodeStream(Decoder decode, const void* data, std::int32_t size, IldaBitmap** bitmap,
                          IldaProgress progress) noexcept {
    // A null out-pointer gets nothing written. Otherwise it is cleared first, so every failed call
    // leaves it null.
    if (bitmap == nullptr) return 0;
    *bitmap = nullptr;
    // Empty and negative sizes fail before any decoder runs.
    if (data == nullptr || size <= 0) return 0;
    try {
        imagelib::Progress ticks(progress);
        imagelib::Picture picture = decode(
            Bytes(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)), ticks);
        if (!picture) return 0;
        *bitmap = picture.release();
        return 1;
    } catch (...) {
        return 0;
    }
}

std::int16_t DecodeFile(Decoder decode, const char* fileName, IldaBitmap** bitmap,
                        IldaProgress progress) noexcept {
    if (bitmap == nullptr) return 0;
    *bitmap = nullptr;
    try {
        // ReadFileBytes refuses files larger than the largest int32, so the cast below cannot
        // truncate.
        const auto bytes = imagelib::ReadFileBytes(fileName);
        // A missing, unreadable or empty file fails here with 0.
        if (!bytes || bytes->empty()) return 0;
        return DecodeStream(decode, bytes->data(), static_cast<std::int32_t>(bytes->size()), bitmap,
                            progress);
    } catch (...) {
        return 0;
    }
}

}  // namespace

extern "C" {

// The unnamed parameters are accepted and ignored. The file entry points differ only in which
// decoder they pass.
std::int16_t rbmp(const char* fileName, std::uint8_t, std::uint8_t, IldaBitmap** bitmap, void**,
                  IldaProgress progress, std::int16_t) {
    return DecodeFile(imagelib::DecodeBmp, fileName, bitmap, progress);
}

std::int16_t rjpg(const char* fileName, std::uint8_t, std::uint8_t, IldaBitmap** bitmap, void**,
                  IldaProgress progress, std::int16_t) {
    return DecodeFile(imagelib::DecodeJpeg, fileName, bitmap, progress);
}

std::int16_t rpng(const char* fileName, std::uint8_t, std::uint8_t, IldaBitmap** bitmap, void**,
                  IldaProgress progress, std::int16_t) {
    return DecodeFile(imagelib::DecodePng, fileName, bitmap, progress);
}

std::int16_t rgif(const char* fileName, std::uint8_t, std::uint8_t, IldaBitmap** bitmap, void**,
                  IldaProgress progress, std::int16_t, const char*) {
    return DecodeFile(imagelib::DecodeGif, fileName, bitmap, progress);
}

std::int16_t rbmpstream(const void* data, std::int32_t size, std::uint8_t, std::uint8_t,
                        IldaBitmap** bitmap, void**, IldaProgress progress, std::int16_t) {
    return DecodeStream(imagelib::DecodeBmp, data, size, bitmap, progress);
}

std::int16_t rpngstream(const void* data, std::int32_t size, std::uint8_t, std::uint8_t,
                        IldaBitmap** bitmap, void**, IldaProgress progress, std::int16_t) {
    return DecodeStream(imagelib::DecodePng, data, size, bitmap, progress);
}

// The JPEG stream entry point takes one extra 32-bit argument, also ignored, so it has a pointer
// type of its own.
std::int16_t rjpgstream(const void* data, std::int32_t size, std::uint8_t, std::int32_t,
                        std::uint8_t, IldaBitmap** bitmap, void**, IldaProgress progress,
                        std::int16_t) {
    return DecodeStream(imagelib::DecodeJpeg, data, size, bitmap, progress);
}

std::int16_t rgifstream(const void* data, std::int32_t size, std::uint8_t, std::uint8_t,
                        IldaBitmap** bitmap, void**, IldaProgress progress, std::int16_t,
                        const char*) {
    return DecodeStream(imagelib::DecodeGif, data, size, bitmap, progress);
}

// Frees a picture returned by any of the eight decoding entry points.
void ilda_free(IldaBitmap* bitmap) { imagelib::FreePicture(bitmap); }

}  // extern "C"

// The viewer calls through these types; a mismatch here would break it silently at run time.
static_assert(std::is_same_v<decltype(&rbmp), IldaFileDecoder>);
static_assert(std::is_same_v<decltype(&rjpg), IldaFileDecoder>);
static_assert(std::is_same_v<decltype(&rpng), IldaFileDecoder>);
// The GIF entry points take a trailing string, so they also have types of their own.
static_assert(std::is_same_v<decltype(&rgif), IldaGifFileDecoder>);
static_assert(std::is_same_v<decltype(&rbmpstream), IldaStreamDecoder>);
static_assert(std::is_same_v<decltype(&rpngstream), IldaStreamDecoder>);
static_assert(std::is_same_v<decltype(&rjpgstream), IldaJpegStreamDecoder>);
static_assert(std::is_same_v<decltype(&rgifstream), IldaGifStreamDecoder>);
static_assert(std::is_same_v<decltype(&ilda_free), IldaFree>);
