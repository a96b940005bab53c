/*
 * Decodes RLE8 and RLE4 pixel data into a picture the caller has already sized. DecodeRle reads
 * two-byte pairs through Cursor, which checks the remaining length before each read. A nonzero
 * first byte starts a run of the second byte; a zero one starts an escape, which Escape and
 * Absolute handle. All drawing goes through Painter, which tracks the position from the bottom row
 * up, clips what falls outside and reports rows moved to progress.
 */
#include "imagelib/Bmp.h"

namespace imagelib::bmp {

namespace {

// Walks the data with a cursor that refuses to read past its end.
class Cursor {
  public:
    explicit Cursor(Bytes data) : FData(data) {}
    // Next and Skip do not check, so Has must cover them first. FOffset stays within the data
    // because Skip only follows a Has that covered it.
    bool Has(std::size_t count) const { return FData.size() - FOffset >= count; }
    std::uint8_t Next() { return FData[FOffset++]; }
    void Skip(std::size_t count) { FOffset += count; }

  private:
    Bytes FData;
    std::size_t FOffset = 0;
};

class Painter {
  public:
    Painter(int bitsPerIndex, const Palette& palette, IldaBitmap& picture, Progress& progress)
        : FBitsPerIndex(bitsPerIndex), FPalette(palette), FPicture(picture), FProgress(progress) {}

    bool Done() const { return FY >= FPicture.Height; }

    // The count-th index of a run or of an absolute group whose byte holds it.
    void Put(std::uint8_t byte, unsigned count) {
        // At 4 bits an even count takes the high nibble, so a run of 5 of byte 0x12 paints indices
        // 1, 2, 1, 2, 1.
        const unsigned index = FBitsPerIndex == 8 ? byte : count % 2 == 0 ? byte >> 4 : byte & 0x0F;
        // Pixels past the right edge or above the top row are consumed but not drawn; FX still
        // advances.
        if (FX < FPicture.Width && !Done()) {
            PictureRow(FPicture, FPicture.Height - 1 - FY)[FX] = FPalette[index];
        }
        ++FX;
    }

    bool MoveDown(std::int64_t rows) {
        FY += rows;
        // Rows skipped by a delta count as progress too, and false from progress stops the decode.
        return FProgress.Advance(static_cast<std::size_t>(rows),
                                 static_cast<std::size_t>(FPicture.Width) * 4);
    }
    bool NextLine() {
        FX = 0;
        return MoveDown(1);
    }
    bool Delta(std::uint8_t right, std::uint8_t down) {
        FX += right;
        return down == 0 || MoveDown(down);
    }

  private:
    int FBitsPerIndex;
    const Palette& FPalette;
    IldaBitmap& FPicture;
    Progress& FProgress;
    std::int64_t FX = 0;
    std::int64_t FY = 0;
};

void Run(Painter& painter, unsigned count, std::uint8_t value) {
    for (unsigned i = 0; i < count; ++i) painter.Put(value, i);
}

// An absolute group of count indices, padded to a 16-bit boundary.
bool Absolute(Cursor& cursor, Painter& painter, int bitsPerIndex, unsigned count) {
    // For example, 4 bits and count 5 take 3 bytes, which are padded to 4.
    const std::size_t bytes = bitsPerIndex == 8 ? count : (count + 1) / 2;
    const std::size_t padded = bytes + bytes % 2;
    if (!cursor.Has(padded)) return false;
    std::uint8_t byte = 0;
    for (unsigned i = 0; i < count; ++i) {
        // At 4 bits a new byte is read on each even index and gives two pixels.
        if (bitsPerIndex == 8 || i % 2 == 0) byte = cursor.Next();
        painter.Put(byte, bitsPerIndex == 8 ? 0 : i);
    }
    cursor.Skip(padded - bytes);
    return true;
}

// One escape (a zero count byte followed by this code). False when the data is bad or cut.
bool Escape(Cursor& cursor, Painter& painter, int bitsPerIndex, std::uint8_t code, bool& finished) {
    switch (code) {
        case 0:
            return painter.NextLine();
        case 1:
            finished = true;
            return true;
        case 2: {
            if (!cursor.Has(2)) return false;
            const std::uint8_t right = cursor.Next();
            return painter.Delta(right, cursor.Next());
        }
        default:
            return Absolute(cursor, painter, bitsPerIndex, code);
    }
}

}  // namespace

bool DecodeRle(Bytes data, int bitsPerIndex, const Palette& palette, IldaBitmap& picture,
               Progress& progress) {
    Cursor cursor(data);
    Painter painter(bitsPerIndex, palette, picture, progress);
    bool finished = false;
    // Only the end-of-bitmap escape ends the loop. Running out of data first is a failure, even
    // when every row is filled.
    while (!finished) {
        if (!cursor.Has(2)) return false;
        const std::uint8_t count = cursor.Next();
        const std::uint8_t value = cursor.Next();
        if (count > 0) {
            Run(painter, count, value);
        } else if (!Escape(cursor, painter, bitsPerIndex, value, finished)) {
            return false;
        }
    }
    return true;
}

}  // namespace imagelib::bmp
