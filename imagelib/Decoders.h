#pragma once
// The four decoders behind the entry points. Each turns encoded bytes into a new picture, or
// none when the data is damaged, truncated, too large, or the progress callback said stop.
#include <cstdint>
#include <span>

#include "imagelib/Picture.h"
#include "imagelib/Progress.h"

namespace imagelib {

using Bytes = std::span<const std::uint8_t>;

Picture DecodePng(Bytes data, Progress& progress);
Picture DecodeJpeg(Bytes data, Progress& progress);
Picture DecodeGif(Bytes data, Progress& progress);
Picture DecodeBmp(Bytes data, Progress& progress);

}  // namespace imagelib
