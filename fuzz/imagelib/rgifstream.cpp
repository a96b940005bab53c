/*
 * Runs the input through the GIF stream entry point by way of DecodeOnce, which reads the result's
 * first and last pixels and frees it.
 */
#include "StreamTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return imagelib_fuzz::DecodeOnce(
        data, size,
        [](const void* bytes, std::int32_t length, void** palette, IldaBitmap** picture) {
            return rgifstream(bytes, length, 24, 1, picture, palette, imagelib_fuzz::GoOn, 0,
                              "lzw");
        });
}
