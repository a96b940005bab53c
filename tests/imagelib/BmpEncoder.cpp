/*
 * Builds BMP files in memory from test pictures for the decoder tests. EncodeBmp derives bits per
 * pixel from the kind, turns the picture into palette indices when there are 8 bits or fewer, and
 * writes every row through the packed, direct or run-length row writer, bottom-up unless topDown
 * is set. The pixel bytes then go behind either the 12-byte core header (Core8) or BmpFile's
 * 40-byte info header, which DamageTest also calls directly with made-up sizes. Every multi-byte
 * field is little-endian through Put16 and Put32.
 */
#include <algorithm>
#include <cstdlib>

#include "TestPictures.h"

namespace imagelib_test {

namespace {

// Writes the low 16 bits least significant byte first; the casts drop anything higher. For
// example, 0x1234 gives 34 12.
void Put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
// Low half first, so 0x00010002 gives 02 00 01 00.
void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Writes the 14-byte file header: the signature, the total file size, four zero reserved bytes,
// and the offset where the pixel data starts.
void PutFileHeader(Bytes& out, std::size_t pixelOffset, std::size_t total) {
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(total));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(pixelOffset));
}

// Zero-fills from rowStart to a multiple of 4 bytes, so a 6-byte row gets 2 padding bytes.
void PadRow(Bytes& out, std::size_t rowStart) {
    while ((out.size() - rowStart) % 4 != 0) out.push_back(0);
}

// Packs indices into each byte, most significant first: at 4 bits, indices 1 and 2 give 0x12. The
// palette check in EncodeBmp keeps every index within bits.
void PutIndexedRow(Bytes& out, const Indexed& image, int y, int bits) {
    const std::size_t start = out.size();
    unsigned byte = 0, filled = 0;
    for (int x = 0; x < image.Width; ++x) {
        byte = byte << bits | image.At(x, y);
        filled += bits;
        if (filled == 8) {
            out.push_back(static_cast<std::uint8_t>(byte));
            byte = filled = 0;
        }
    }
    // A partial last byte is shifted to its high end, so three 4-bit pixels 1, 2, 3 give 0x12 then
    // 0x30.
    if (filled > 0) out.push_back(static_cast<std::uint8_t>(byte << (8 - filled)));
    PadRow(out, start);
}

// Takes red, green and blue from bits 23–16, 15–8 and 7–0 and ignores the top byte. The 16-bit
// kinds keep the top 5 bits of each channel (6 for green in 565); 24 and 32 bits write blue,
// green, red.
void PutDirectRow(Bytes& out, const Image& image, int y, BmpKind kind) {
    const std::size_t start = out.size();
    for (int x = 0; x < image.Width; ++x) {
        const std::uint32_t p = image.At(x, y);
        const unsigned r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        // Packs 5-5-5 with bit 15 clear: red 255, green 0, blue 255 gives 0x7C1F.
        if (kind == BmpKind::Bits16) Put16(out, (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
        // Packs 5-6-5 to match the masks EncodeBmp writes for this kind, so white gives 0xFFFF.
        if (kind == BmpKind::Bits16Fields565) Put16(out, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
        if (kind == BmpKind::Bits24 || kind == BmpKind::Bits32) {
            out.insert(out.end(), {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(r)});
        }
        if (kind == BmpKind::Bits32) out.push_back(0);  // unused, as most writers leave it
    }
    PadRow(out, start);
}

// Runs of equal indices; each row ends with an end-of-line escape, the data with end-of-bitmap.
void PutRleRow(Bytes& out, const Indexed& image, int y, int bits) {
    // Writes only count/index pairs and never uses absolute mode. A run stops at 255 because the
    // count is one byte, so 300 pixels of index 3 become (255, 3) then (45, 3).
    for (int x = 0; x < image.Width;) {
        const unsigned index = image.At(x, y);
        int run = 1;
        while (x + run < image.Width && run < 255 && image.At(x + run, y) == index) {
            ++run;
        }
        out.push_back(static_cast<std::uint8_t>(run));
        // At 4 bits, the index fills both nibbles so every pixel of the run gets it: index 5
        // becomes 0x55.
        out.push_back(static_cast<std::uint8_t>(bits == 8 ? index : index << 4 | index));
        x += run;
    }
    // Adds the end-of-line escape 0 0 after each row.
    out.insert(out.end(), {0, 0});
}

// Gives the bits per pixel written into the header; the default branch covers Bits32.
int BitsOf(BmpKind kind) {
    switch (kind) {
        case BmpKind::Bits1:
            return 1;
        case BmpKind::Bits4:
        case BmpKind::Rle4:
            return 4;
        case BmpKind::Bits8:
        case BmpKind::Rle8:
        case BmpKind::Core8:
            return 8;
        case BmpKind::Bits16:
        case BmpKind::Bits16Fields565:
            return 16;
        case BmpKind::Bits24:
            return 24;
        default:
            return 32;
    }
}

// The core header holds 16-bit width and height, 1 plane and a fixed 8 bits. Its palette entries
// take 3 bytes, low byte first, so 4 colours put the pixels at 14 + 12 + 12 = 38.
Bytes CoreFile(const Image& image, const std::vector<std::uint32_t>& palette, const Bytes& pixels) {
    Bytes out;
    const std::size_t offset = 14 + 12 + 3 * palette.size();
    PutFileHeader(out, offset, offset + pixels.size());
    Put32(out, 12);
    Put16(out, static_cast<unsigned>(image.Width));
    Put16(out, static_cast<unsigned>(image.Height));
    Put16(out, 1);
    Put16(out, 8);
    for (std::uint32_t c : palette) {
        out.insert(out.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                               static_cast<std::uint8_t>(c >> 16)});
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace

// The masks go between the 40-byte header and the palette: 565 with no palette gives an offset of
// 14 + 40 + 12 = 66. A negative height is stored as its two's complement. The image size field is
// the pixel byte count, the colours-used field is the palette length, and each palette entry takes
// 4 bytes with the top byte cleared.
Bytes BmpFile(std::int32_t width, std::int32_t height, int bitsPerPixel, std::uint32_t compression,
              const std::vector<std::uint32_t>& palette, const Bytes& pixels,
              const std::vector<std::uint32_t>& masks) {
    Bytes out;
    const std::size_t offset = 14 + 40 + 4 * masks.size() + 4 * palette.size();
    PutFileHeader(out, offset, offset + pixels.size());
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bitsPerPixel));
    Put32(out, compression);
    Put32(out, static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    for (std::uint32_t mask : masks) Put32(out, mask);
    for (std::uint32_t c : palette) Put32(out, c & 0xFFFFFF);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

Bytes EncodeBmp(const Image& image, BmpKind kind, bool topDown) {
    const int bits = BitsOf(kind);
    // Indices are built only for the palette kinds; the direct kinds get an empty palette and
    // write no colour table.
    const Indexed indexed = bits <= 8 ? IndexedOf(image) : Indexed{};
    const std::vector<std::uint32_t>& palette = indexed.Palette;
    // Aborts when the palette has more colours than the index bits can address, for example over
    // 16 at 4 bits. std::min keeps the shift at 8 for the direct kinds.
    if (palette.size() > (1u << std::min(bits, 8))) std::abort();
    const bool rle = kind == BmpKind::Rle8 || kind == BmpKind::Rle4;
    Bytes pixels;
    for (int row = 0; row < image.Height; ++row) {
        // By default the last picture row is written first (bottom-up).
        const int y = topDown ? row : image.Height - 1 - row;
        if (rle) {
            PutRleRow(pixels, indexed, y, bits);
        } else if (bits <= 8) {
            PutIndexedRow(pixels, indexed, y, bits);
        } else {
            PutDirectRow(pixels, image, y, kind);
        }
    }
    // After the last row's end-of-line, 0 1 marks the end of the bitmap.
    if (rle) pixels.insert(pixels.end(), {0, 1});
    if (kind == BmpKind::Core8) return CoreFile(image, palette, pixels);
    // Sets the compression field: 1 for RLE8, 2 for RLE4, 3 for bit fields, 0 for none.
    const std::uint32_t compression = kind == BmpKind::Rle8              ? 1
                                      : kind == BmpKind::Rle4            ? 2
                                      : kind == BmpKind::Bits16Fields565 ? 3
                                                                         : 0;
    const std::vector<std::uint32_t> masks =
        kind == BmpKind::Bits16Fields565 ? std::vector<std::uint32_t>{0xF800, 0x07E0, 0x001F}
                                         : std::vector<std::uint32_t>{};
    // A negative height tells readers that the rows run top-down.
    return BmpFile(image.Width, topDown ? -image.Height : image.Height, bits, compression, palette,
                   pixels, masks);
}

}  // namespace imagelib_test
