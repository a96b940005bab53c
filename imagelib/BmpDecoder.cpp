// BMP, decoded here: no library of the field reads it. Uncompressed 1, 4, 8, 16, 24 and 32 bits
// per pixel (16 and 32 also with bit-field masks), RLE8 and RLE4; bottom-up and top-down.
// Every offset and length from the file is checked against the data before it is used.
#include <algorithm>
#include <bit>
#include <optional>

#include "imagelib/Bmp.h"

namespace imagelib {

namespace {

using bmp::Palette;

// Offsets count from the start of the file: after the 14-byte file header, the DIB header begins
// with its own size field.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;  // the OS/2 header with 16-bit sides
constexpr std::size_t kInfoHeaderSize = 40;
// These are the compression codes stored in an info header; a core header has no such field and
// stays kRgb.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// These readers do no bounds check, so callers must measure first: ReadHeader needs 26 bytes, 54
// for an info header, and ReadInfoHeader checks for the masks.
std::uint32_t U16(Bytes data, std::size_t at) { return data[at] | data[at + 1] << 8; }
std::uint32_t U32(Bytes data, std::size_t at) { return U16(data, at) | U16(data, at + 2) << 16; }

// Gathers either header kind into one form, so later steps need not know which one the file had.
struct Header {
    std::int64_t Width = 0;
    std::int64_t Height = 0;  // of the picture; the file's sign says the row order
    bool TopDown = false;
    unsigned BitsPerPixel = 0;
    std::uint32_t Compression = kRgb;
    std::uint32_t ColourCount = 0;  // 0: as many as the depth allows
    std::size_t PaletteOffset = 0;
    // A core header is followed by 3-byte entries and an info header by 4-byte ones; only the
    // first three bytes (blue, green, red) are read.
    std::size_t PaletteEntrySize = 4;
    std::uint32_t Masks[4] = {};  // red, green, blue, alpha
};

// The core header has unsigned 16-bit sides and no compression or colour count, so those keep
// their defaults; its palette follows the 26 header bytes.
Header ReadCoreHeader(Bytes data) {
    Header header;
    header.Width = U16(data, 18);
    header.Height = U16(data, 20);
    header.BitsPerPixel = U16(data, 24);
    header.PaletteOffset = kFileHeaderSize + kCoreHeaderSize;
    header.PaletteEntrySize = 3;
    return header;
}

std::optional<Header> ReadInfoHeader(Bytes data, std::size_t size) {
    Header header;
    header.Width = static_cast<std::int32_t>(U32(data, 18));
    // Height goes through int64 so that negating -2147483648 for a top-down file cannot overflow.
    const std::int64_t height = static_cast<std::int32_t>(U32(data, 22));
    header.TopDown = height < 0;
    header.Height = height < 0 ? -height : height;
    header.BitsPerPixel = U16(data, 28);
    header.Compression = U32(data, 30);
    header.ColourCount = U32(data, 46);
    header.PaletteOffset = kFileHeaderSize + size;
    // The masks sit inside the newer headers, right after the plain one otherwise.
    const std::size_t maskCount = size >= 56 ? 4 : 3;
    if (header.Compression == kBitFields) {
        // A plain 40-byte header is followed by three 12-byte masks, so the palette moves past
        // them: it starts at 14 + 40 + 12 = 66. Headers of 52 bytes or more hold the masks inside.
        if (size < 52) header.PaletteOffset += 12;
        // The masks end at 54 + 4 × maskCount (66 or 70), and that end is checked before any mask
        // is read.
        if (data.size() < kFileHeaderSize + kInfoHeaderSize + 4 * maskCount) return {};
        for (std::size_t i = 0; i < maskCount; ++i) header.Masks[i] = U32(data, 54 + 4 * i);
    }
    return header;
}

// Rejects out-of-bounds sides and any depth and compression pair the decoders below do not handle.
// RLE must be bottom-up because DecodeRle always fills from the last row.
bool Plausible(const Header& header) {
    if (!FitsBounds(header.Width, header.Height)) return false;
    switch (header.Compression) {
        case kRgb:
            return header.BitsPerPixel == 1 || header.BitsPerPixel == 4 ||
                   header.BitsPerPixel == 8 || header.BitsPerPixel == 16 ||
                   header.BitsPerPixel == 24 || header.BitsPerPixel == 32;
        case kRle8:
            return header.BitsPerPixel == 8 && !header.TopDown;
        case kRle4:
            return header.BitsPerPixel == 4 && !header.TopDown;
        case kBitFields:
            return header.BitsPerPixel == 16 || header.BitsPerPixel == 32;
        default:
            return false;
    }
}

std::optional<Header> ReadHeader(Bytes data) {
    if (data.size() < kFileHeaderSize + kCoreHeaderSize || data[0] != 'B' || data[1] != 'M') {
        return {};
    }
    const std::size_t size = U32(data, kFileHeaderSize);
    std::optional<Header> header;
    if (size == kCoreHeaderSize) {
        header = ReadCoreHeader(data);
    } else if (size >= kInfoHeaderSize && size <= data.size() - kFileHeaderSize) {
        header = ReadInfoHeader(data, size);
    }
    if (!header || !Plausible(*header)) return {};
    return header;
}

// The palette ends where the pixels begin, whatever count the header gives.
std::optional<Palette> ReadPalette(Bytes data, const Header& header, std::size_t pixelOffset) {
    std::vector<std::uint32_t> colours;
    // A picture deeper than 8 bits gets an empty palette, not a failure.
    if (header.BitsPerPixel > 8) return Palette(std::move(colours));
    const std::size_t most = std::size_t{1} << header.BitsPerPixel;
    std::size_t count =
        header.ColourCount == 0 ? most : std::min<std::size_t>(header.ColourCount, most);
    // With 8 bits, no count, palette at 54 and pixels at 118, (118 - 54) / 4 = 16 colours are
    // read. Any higher index shows as black.
    if (pixelOffset > header.PaletteOffset) {
        count = std::min(count, (pixelOffset - header.PaletteOffset) / header.PaletteEntrySize);
    }
    const std::size_t end = header.PaletteOffset + count * header.PaletteEntrySize;
    // A palette running past the data fails the decode, unlike a merely short one.
    if (end > data.size()) return {};
    for (std::size_t at = header.PaletteOffset; at < end; at += header.PaletteEntrySize) {
        colours.push_back(0xFF000000u | data[at + 2] << 16 | data[at + 1] << 8 | data[at]);
    }
    return Palette(std::move(colours));
}

// One channel of a bit-field pixel, scaled to 8 bits.
class Channel {
  public:
    // The shift brings the mask's lowest set bit to bit 0, and FTop is the channel's largest
    // value: 0x7C00 gives a shift of 10 and a top of 31. A zero mask returns FAbsent instead.
    Channel(std::uint32_t mask, std::uint32_t absent)
        : FMask(mask),
          FShift(mask == 0 ? 0 : std::countr_zero(mask)),
          FTop(mask >> FShift),
          FAbsent(absent) {}
    std::uint32_t operator()(std::uint32_t pixel) const {
        if (FMask == 0) return FAbsent;
        // Scaling is done in 64 bits, so a full 32-bit mask cannot overflow: 16 in a 5-bit channel
        // gives 16 * 255 / 31 = 131.
        return static_cast<std::uint32_t>(std::uint64_t{(pixel & FMask) >> FShift} * 255 / FTop);
    }

  private:
    std::uint32_t FMask;
    int FShift;
    std::uint32_t FTop;
    std::uint32_t FAbsent;
};

struct BitFields {
    Channel Red, Green, Blue, Alpha;
    std::uint32_t operator()(std::uint32_t pixel) const {
        return Alpha(pixel) << 24 | Red(pixel) << 16 | Green(pixel) << 8 | Blue(pixel);
    }
};

// Alpha falls back to 255 whenever no alpha mask is given, so such pixels come out opaque.
BitFields BitFieldsOf(const Header& header) {
    if (header.Compression == kBitFields) {
        return {{header.Masks[0], 0},
                {header.Masks[1], 0},
                {header.Masks[2], 0},
                {header.Masks[3], 255}};
    }
    // Plain 16-bit pixels are 5-5-5; plain 32-bit ones leave their fourth byte unused.
    if (header.BitsPerPixel == 16) return {{0x7C00, 0}, {0x03E0, 0}, {0x001F, 0}, {0, 255}};
    return {{0xFF0000, 0}, {0xFF00, 0}, {0xFF, 0}, {0, 255}};
}

// Decodes one stored row of an uncompressed picture.
class RowDecoder {
  public:
    // The palette is held by reference and must outlive the decoder.
    RowDecoder(const Header& header, const Palette& palette)
        : FBits(header.BitsPerPixel), FPalette(palette), FFields(BitFieldsOf(header)) {}

    void Decode(const std::uint8_t* in, std::uint32_t* out, std::int64_t width) const {
        for (std::int64_t x = 0; x < width; ++x) out[x] = Pixel(in, x);
    }

  private:
    // in is the start of one stored row; multi-byte pixels are little-endian, with 24-bit ones
    // stored as blue, green, red.
    std::uint32_t Pixel(const std::uint8_t* in, std::int64_t x) const {
        switch (FBits) {
            case 24: {
                const std::uint8_t* p = in + 3 * x;
                return 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
            }
            case 32: {
                const std::uint8_t* p = in + 4 * x;
                // The top byte is widened first, so shifting a value above 127 left by 24 does not
                // overflow int.
                return FFields(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24);
            }
            case 16:
                return FFields(in[2 * x] | in[2 * x + 1] << 8);
            default: {
                // Depths 1, 4 and 8 pack pixels high bits first. At 4 bits, x = 1 starts at bit 4,
                // so the shift is 8 - 4 - 4 = 0 and the pixel is the low nibble of byte 0.
                const std::int64_t bit = x * FBits;
                const unsigned shift = 8 - FBits - bit % 8;
                return FPalette[(in[bit / 8] >> shift) & ((1u << FBits) - 1)];
            }
        }
    }

    unsigned FBits;
    const Palette& FPalette;
    BitFields FFields;
};

// Stored rows are padded to 32 bits.
std::size_t StrideOf(const Header& header) {
    // For width 3 at 24 bits: 72 + 31 = 103, / 32 = 3 words, × 4 = 12 bytes per row.
    return static_cast<std::size_t>(header.Width * header.BitsPerPixel + 31) / 32 * 4;
}

bool DecodeRows(Bytes pixels, const Header& header, const Palette& palette, IldaBitmap& picture,
                Progress& progress) {
    const std::size_t stride = StrideOf(header);
    const RowDecoder rows(header, palette);
    for (std::int64_t y = 0; y < header.Height; ++y) {
        // Bottom-up files store the picture's last row first, so the row index is flipped.
        const std::int64_t stored = header.TopDown ? y : header.Height - 1 - y;
        rows.Decode(pixels.data() + stored * stride, PictureRow(picture, y), header.Width);
        // Each row is reported with width × 4 bytes; false from progress stops the decode.
        if (!progress.Advance(1, static_cast<std::size_t>(header.Width) * 4)) return false;
    }
    return true;
}

}  // namespace

Picture DecodeBmp(Bytes data, Progress& progress) {
    const std::optional<Header> header = ReadHeader(data);
    if (!header) return nullptr;
    const std::size_t pixelOffset = U32(data, 10);
    const std::optional<Palette> palette = ReadPalette(data, *header, pixelOffset);
    // An offset at or past the end leaves no pixels to read.
    if (!palette || pixelOffset >= data.size()) return nullptr;
    const Bytes pixels = data.subspan(pixelOffset);
    // Uncompressed data is measured before the picture is allocated.
    const bool rle = header->Compression == kRle8 || header->Compression == kRle4;
    // Dividing rather than multiplying stride by height avoids overflow. For example, a 12-byte
    // stride and 4 rows need 48 bytes.
    if (!rle && pixels.size() / StrideOf(*header) < static_cast<std::size_t>(header->Height)) {
        return nullptr;
    }
    Picture picture = MakePicture(header->Width, header->Height);
    if (!picture) return nullptr;
    const bool ok = rle ? bmp::DecodeRle(pixels, header->BitsPerPixel, *palette, *picture, progress)
                        : DecodeRows(pixels, *header, *palette, *picture, progress);
    // A failed or stopped decode drops the partly filled picture and returns none.
    if (!ok) return nullptr;
    return picture;
}

}  // namespace imagelib
