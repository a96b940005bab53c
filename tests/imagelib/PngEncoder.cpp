/*
 * Encodes an Image as PNG in memory with libpng, writing through Append into a Bytes buffer.
 * PngKind picks the colour type, with depth 16 only for Rgba16, and each row is built from the
 * pixels in that type's sample order. Palette8 also gets a PLTE chunk from IndexedOf, plus a tRNS
 * chunk when any entry isn't opaque. All rows are built before png_write_image, which also runs
 * the Adam7 passes when interlaced. Any libpng error jumps back to the setjmp and aborts.
 */
#include <png.h>

#include <algorithm>
#include <cstdlib>

#include "TestPictures.h"

namespace imagelib_test {

namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
// Output to memory needs no flushing.
void NoFlush(png_structp) {}

int ColourType(PngKind kind) {
    switch (kind) {
        case PngKind::Rgb8:
            return PNG_COLOR_TYPE_RGB;
        case PngKind::Grey8:
            return PNG_COLOR_TYPE_GRAY;
        case PngKind::GreyAlpha8:
            return PNG_COLOR_TYPE_GRAY_ALPHA;
        case PngKind::Palette8:
            return PNG_COLOR_TYPE_PALETTE;
        default:
            // Rgba8 and Rgba16 both land here; the depth is chosen in png_set_IHDR.
            return PNG_COLOR_TYPE_RGBA;
    }
}

void PutSample(Bytes& row, unsigned value, bool sixteen) {
    row.push_back(static_cast<std::uint8_t>(value));
    if (sixteen) row.push_back(static_cast<std::uint8_t>(value));  // v * 257 keeps v on reading
}

// Grey kinds take the red byte as the grey level; for Palette8 only the index is written.
Bytes RowOf(const Image& image, int y, PngKind kind, const Indexed& indexed) {
    Bytes row;
    const bool sixteen = kind == PngKind::Rgba16;
    for (int x = 0; x < image.Width; ++x) {
        const std::uint32_t p = image.At(x, y);
        const unsigned a = p >> 24, r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        if (kind == PngKind::Palette8) {
            row.push_back(static_cast<std::uint8_t>(indexed.At(x, y)));
            continue;
        }
        PutSample(row, r, sixteen);
        if (kind == PngKind::Grey8 || kind == PngKind::GreyAlpha8) {
            if (kind == PngKind::GreyAlpha8) PutSample(row, a, false);
            continue;
        }
        PutSample(row, g, sixteen);
        PutSample(row, b, sixteen);
        if (kind != PngKind::Rgb8) PutSample(row, a, sixteen);
    }
    return row;
}

void WritePalette(png_structp png, png_infop info, const std::vector<std::uint32_t>& palette) {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (std::uint32_t p : palette) {
        colours.push_back({static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8),
                           static_cast<png_byte>(p)});
        alphas.push_back(static_cast<png_byte>(p >> 24));
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    // tRNS is written only if some entry is not fully opaque, and it lists one alpha per palette
    // entry.
    if (std::any_of(alphas.begin(), alphas.end(), [](png_byte a) { return a != 255; })) {
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
}

}  // namespace

Bytes EncodePng(const Image& image, PngKind kind, bool interlaced) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on any error, so this must come before the calls that can fail.
    if (setjmp(png_jmpbuf(png))) std::abort();  // our own pictures are always writable
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, image.Width, image.Height, kind == PngKind::Rgba16 ? 16 : 8,
                 ColourType(kind), interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Empty for the other kinds; RowOf reads it only for Palette8.
    const Indexed indexed = kind == PngKind::Palette8 ? IndexedOf(image) : Indexed{};
    if (kind == PngKind::Palette8) WritePalette(png, info, indexed.Palette);
    // PLTE and tRNS are set before png_write_info, which writes the chunks that precede the image
    // data.
    png_write_info(png, info);
    std::vector<Bytes> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < image.Height; ++y) rows.push_back(RowOf(image, y, kind, indexed));
    // Pointers are taken once all rows exist, and rows stays alive through png_write_image.
    for (Bytes& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace imagelib_test
