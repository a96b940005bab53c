#pragma once
// The pictures the decoders hand out: bounded in size, allocated only after the bound is
// checked, and freed by ilda_free.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "imagelib/ILDA32T.h"

namespace imagelib {

// Pictures of more than 2^25 pixels (128 MiB of picture), the most the viewer takes, are
// refused. No side is bounded on its own: pages use long thin pictures as rules and spacers.
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

// Whether a picture of these sides may be allocated; decoders ask before anything of that size.
bool FitsBounds(std::int64_t width, std::int64_t height);

void FreePicture(IldaBitmap* picture) noexcept;

struct PictureDeleter {
    void operator()(IldaBitmap* picture) const noexcept { FreePicture(picture); }
};
using Picture = std::unique_ptr<IldaBitmap, PictureDeleter>;

// A picture of transparent black pixels; none when a side is out of bounds or memory is short.
Picture MakePicture(std::int64_t width, std::int64_t height) noexcept;

inline std::uint32_t* PictureRow(IldaBitmap& picture, std::int64_t y) {
    return picture.Pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width);
}

}  // namespace imagelib
