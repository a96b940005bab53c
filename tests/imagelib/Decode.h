#pragma once
// Calls the entry points the way the viewer does and owns what they hand back.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "TestPictures.h"
#include "imagelib/Exports.h"

namespace imagelib_test {

struct PictureFree {
    void operator()(IldaBitmap* picture) const { ilda_free(picture); }
};
using Decoded = std::unique_ptr<IldaBitmap, PictureFree>;

enum class Format { Png, Jpeg, Gif, Bmp };
const char* NameOf(Format format);

Decoded DecodeBytes(Format format, const Bytes& data, IldaProgress progress = nullptr);
Decoded DecodeFile(Format format, const std::string& fileName, IldaProgress progress = nullptr);

inline std::uint32_t PixelAt(const IldaBitmap& picture, int x, int y) {
    return picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
}

// Whether every channel of the two pixels differs by at most `tolerance` (lossy formats).
bool Near(std::uint32_t got, std::uint32_t want, int tolerance);

// A file in the test's temporary folder, removed again with the object.
class TempFile {
  public:
    explicit TempFile(const Bytes& data, const std::string& name = "picture");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    std::string Path() const { return FPath.string(); }

  private:
    std::filesystem::path FPath;
};

}  // namespace imagelib_test
