#pragma once
// The call interface of the image library ILDA32T.so. The library is loaded by its file name
// at the first decode request of the run, from the program's own folder first and then along
// the system's search path; when it is not there the organiser is told once, and every
// request of the run fails.
#include <cstdint>
#include <string>

#include "platform/draw/Bitmap.h"

// What every decoder gets besides the data: the screen's colour depth class, the decode
// option and the palette to map pictures onto (none but on 8-bit screens).
struct DecodeSettings {
    std::uint8_t Depth;
    std::uint8_t Option;
    const void* Palette;
};

// A decoded picture. The library hands out alpha; the engine knows masks, so a PNG whose pixels
// are partly transparent also gets the mask of the pixels whose alpha is below half (empty when
// there are none, and for the other formats, whose transparency has rules of its own).
struct DecodedPicture {
    platform::Bitmap Image;
    platform::Bitmap AlphaMask;
};

enum class FileDecoder { Bmp, Gif, Png, Jpeg };    // "rbmp", "rgif", "rpng", "rjpg"
enum class StreamDecoder { Bmp, Gif, Png, Jpeg };  // "rbmpstream", "rgifstream", ...

// The library was found and loaded (it is only tried at the first decode request).
bool DecoderLoaded();

// On success decoded holds the picture. The whole file name goes to the library: a name cut
// short would name another file, or none.
bool DecodeFile(FileDecoder decoder, const std::string& fileName, const DecodeSettings& settings,
                DecodedPicture& decoded);
bool DecodeStream(StreamDecoder decoder, const std::uint8_t* data, std::int32_t size,
                  const DecodeSettings& settings, DecodedPicture& decoded);

// Asked by the library during long decodes: 0 (stop) when the program is ending, otherwise
// the pending events are handled and the answer is 1 (go on).
std::int32_t ProgressCallback();
