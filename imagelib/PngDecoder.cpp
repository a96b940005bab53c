// PNG through libpng. Every colour type and bit depth is turned into 8-bit B, G, R, A bytes,
// which on our little-endian machines are exactly the 0xAARRGGBB pixels of a picture, so
// libpng writes straight into the picture's rows.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>

#include "imagelib/Decoders.h"

static_assert(std::endian::native == std::endian::little, "BGRA bytes must read as 0xAARRGGBB");

namespace imagelib {

namespace {

struct Source {
    Bytes Data;
    std::size_t Offset = 0;
};

void ReadSource(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->Data.size() - source->Offset) png_error(png, "truncated");
    std::memcpy(out, source->Data.data() + source->Offset, count);
    source->Offset += count;
}

[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void IgnoreWarning(png_structp, png_const_charp) {}

// Owns libpng's structures for one decode.
class Session {
  public:
    Session() : FPng(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning)) {
        if (FPng != nullptr) FInfo = png_create_info_struct(FPng);
    }
    ~Session() { png_destroy_read_struct(&FPng, &FInfo, nullptr); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Ready() const { return FInfo != nullptr; }
    png_structp Png() const { return FPng; }
    png_infop Info() const { return FInfo; }

  private:
    png_structp FPng;
    png_infop FInfo = nullptr;
};

// Asks for BGRA8 output whatever the file holds; answers the number of interlace passes.
int RequestBgra(png_structp png) {
    png_set_expand(png);  // palette to RGB, small greys to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // only where there is no alpha yet
    return png_set_interlace_handling(png);
}

bool ReadRows(png_structp png, IldaBitmap& picture, int passes, Progress& progress) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.Width) * 4;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::int32_t y = 0; y < picture.Height; ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(PictureRow(picture, y)), nullptr);
            if (!progress.Advance(1, rowBytes)) return false;
        }
    }
    return true;
}

// libpng leaves this frame by longjmp on any error, so it holds nothing with a destructor:
// the picture belongs to the caller.
bool DecodeInto(Session& session, Source& source, Picture& picture, Progress& progress) {
    png_structp png = session.Png();
    png_infop info = session.Info();
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, ReadSource);
    // A side may be as long as the pixel bound allows when the other is 1.
    constexpr auto kLongestSide = static_cast<png_uint_32>(kMaxPixels);
    png_set_user_limits(png, kLongestSide, kLongestSide);
    png_read_info(png, info);
    // Before png_read_update_info, which allocates rows as wide as the header claims.
    if (!FitsBounds(png_get_image_width(png, info), png_get_image_height(png, info))) return false;
    const int passes = RequestBgra(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) return false;
    picture = MakePicture(width, png_get_image_height(png, info));
    if (!picture || !ReadRows(png, *picture, passes, progress)) return false;
    png_read_end(png, nullptr);  // a file cut before its end is refused like any other cut
    return true;
}

}  // namespace

Picture DecodePng(Bytes data, Progress& progress) {
    Session session;
    if (!session.Ready()) return nullptr;
    Source source{data};
    Picture picture;
    if (!DecodeInto(session, source, picture, progress)) return nullptr;
    return picture;
}

}  // namespace imagelib
