#include "HTMLUn2/ImageDrawing.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using platform::Bitmap;
using platform::RasterOp;

namespace {

// A picture may be asked for at a size up to the end of the range (an IMG's WIDTH and HEIGHT):
// its far edge stops there rather than wrap.
int FarEdge(int from, int extent) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{from} + extent,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A copy of image, black where mask is 1, so that ORing it leaves those places as they are.
Bitmap BlackWhereTransparent(const Bitmap& image, const Bitmap& mask) {
    Bitmap picture = image;
    const int width = std::min(image.Width(), mask.Width());
    const int height = std::min(image.Height(), mask.Height());
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = picture.ScanLine(y);
        for (int x = 0; x < width; ++x)
            if (mask.Bit(x, y)) row[x] = 0xFF000000u;
    }
    return picture;
}

}  // namespace

void DrawTransparent(platform::Canvas& dc, const Bitmap& image, const Bitmap& mask, int x, int y,
                     int width, int height) {
    if (dc.IsMonochrome() || image.Empty() || image.IsMonochrome()) return;
    const platform::Rect dest{x, y, FarEdge(x, width), FarEdge(y, height)};
    // Cleared where the picture is opaque, kept where it is transparent...
    dc.StretchDraw(dest, mask, RasterOp::And);
    // ...and the picture, black where it is transparent, ORed into the hole.
    dc.StretchDraw(dest, BlackWhereTransparent(image, mask), RasterOp::Or);
}
