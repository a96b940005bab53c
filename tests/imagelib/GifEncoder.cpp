/*
 * Encodes an Image as a one-frame GIF in memory with giflib. The writer's output callback, Append,
 * adds each block to the Bytes given as user data. IndexedOf turns the picture into indices, and
 * its palette, padded to a power of two, becomes the global colour map. Blocks go out in the order
 * the format needs: the screen descriptor, an optional graphics control extension with the
 * transparent index, the image descriptor, the rows in stored order, and the trailer on close. Any
 * giflib failure aborts.
 */
#include <gif_lib.h>

#include <cstdlib>

#include "TestPictures.h"

namespace imagelib_test {

namespace {

// Returns size so that giflib counts every byte as written.
int Append(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

void Check(int result) {
    if (result != GIF_OK) std::abort();  // our own pictures are always writable
}

// giflib wants a power of two colours.
ColorMapObject* ColourMapOf(const std::vector<std::uint32_t>& palette) {
    // For example, 3 colours give 4 entries, 5 give 8 and 1 gives 2; the spare entries stay black.
    int count = 2;
    while (count < static_cast<int>(palette.size())) count *= 2;
    std::vector<GifColorType> colours(static_cast<std::size_t>(count), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours[i] = {static_cast<GifByteType>(palette[i] >> 16),
                      static_cast<GifByteType>(palette[i] >> 8),
                      static_cast<GifByteType>(palette[i])};
    }
    return GifMakeMapObject(count, colours.data());
}

// Rows in the order the file stores them: four passes when interlaced.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> order;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    // These are the four interlace passes; for height 14 the rows go 0, 8, then 4, 12, then 2, 6,
    // 10, then the odd rows.
    constexpr int kStarts[] = {0, 4, 2, 1}, kSteps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStarts[pass]; y < height; y += kSteps[pass]) order.push_back(y);
    }
    return order;
}

void PutControl(GifFileType* gif, int transparentIndex) {
    // Disposal unspecified, no user input and a delay of 0.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, transparentIndex};
    GifByteType extension[4];
    const size_t size = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(size), extension));
}

}  // namespace

Bytes EncodeGif(const Image& image, const GifLayout& layout) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, Append, &error);
    const Indexed indexed = IndexedOf(image);
    ColorMapObject* map = ColourMapOf(indexed.Palette);
    EGifSetGifVersion(gif, true);
    // A screen size of 0 means the image's own size; the colour resolution is 8 and the background
    // index is 0.
    Check(EGifPutScreenDesc(gif, layout.ScreenWidth ? layout.ScreenWidth : image.Width,
                            layout.ScreenHeight ? layout.ScreenHeight : image.Height, 8, 0, map));
    // Only a non-negative index writes the control extension, which must come before the image
    // descriptor it applies to.
    if (layout.TransparentIndex >= 0) PutControl(gif, layout.TransparentIndex);
    // There is no local map, so the frame uses the global one.
    Check(EGifPutImageDesc(gif, layout.Left, layout.Top, image.Width, image.Height,
                           layout.Interlaced, nullptr));
    std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
    for (int y : RowOrder(image.Height, layout.Interlaced)) {
        for (int x = 0; x < image.Width; ++x) {
            line[x] = static_cast<GifPixelType>(indexed.At(x, y));
        }
        Check(EGifPutLine(gif, line.data(), image.Width));
    }
    // Writes the trailer and ends the file; the map made above is freed afterwards.
    Check(EGifCloseFile(gif, &error));
    GifFreeMapObject(map);
    return out;
}

}  // namespace imagelib_test
