// Writes the seed corpora of the picture fuzz targets: a few small valid files of each format
// in its variants (also those lacking the end that pages often leave off), and a few cut or
// damaged ones. Run once by hand; the seeds are committed.
// Usage: imagelib_seed_corpus <fuzz/corpus folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "TestPictures.h"

namespace {

using namespace imagelib_test;
namespace fs = std::filesystem;

void Write(const fs::path& folder, const std::string& name, const Bytes& data) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
}

Bytes Cut(Bytes data, std::size_t keep) {
    data.resize(std::min(keep, data.size()));
    return data;
}

Bytes WithoutLast(Bytes data, std::size_t count) {
    data.resize(data.size() - count);
    return data;
}

Bytes Flipped(Bytes data, std::size_t at) {
    data[at % data.size()] ^= 0x10;
    return data;
}

// Valid files of the format, then the first of them cut in half and damaged in its middle.
void WriteSeeds(const fs::path& folder, const std::vector<std::pair<std::string, Bytes>>& valid) {
    for (const auto& [name, data] : valid) Write(folder, name, data);
    const Bytes& first = valid.front().second;
    Write(folder, "cut", Cut(first, first.size() / 2));
    Write(folder, "flipped", Flipped(first, first.size() / 2));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: imagelib_seed_corpus <fuzz/corpus folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    const Image photograph = Photo(16, 12, 5);
    const Image few = Speckles(13, 9, 6, 5);
    const Image two = Speckles(11, 7, 2, 9);
    WriteSeeds(root / "rpngstream",
               {{"rgb.png", EncodePng(photograph, PngKind::Rgb8)},
                {"palette-interlaced.png", EncodePng(few, PngKind::Palette8, true)},
                {"grey-alpha.png", EncodePng(few, PngKind::GreyAlpha8)},
                {"rgba16.png", EncodePng(few, PngKind::Rgba16)}});
    WriteSeeds(root / "rjpgstream",
               {{"colour.jpg", EncodeJpeg(photograph, JpegKind::Colour, 75)},
                {"grey.jpg", EncodeJpeg(photograph, JpegKind::Grey, 75)},
                {"progressive.jpg", EncodeJpeg(photograph, JpegKind::Progressive, 75)},
                {"cmyk.jpg", EncodeJpeg(photograph, JpegKind::Cmyk, 75)},
                {"scan-per-component.jpg", EncodeJpeg(photograph, JpegKind::ScanPerComponent, 75)},
                {"progressive-no-end.jpg",
                 WithoutLast(EncodeJpeg(photograph, JpegKind::Progressive, 75), 2)}});
    WriteSeeds(root / "rgifstream",
               {{"plain.gif", EncodeGif(few)},
                {"transparent-interlaced.gif",
                 EncodeGif(few, {.TransparentIndex = 1, .Interlaced = true})},
                {"offset.gif",
                 EncodeGif(two, {.ScreenWidth = 20, .ScreenHeight = 9, .Left = 5, .Top = 1})},
                {"no-trailer.gif", WithoutLast(EncodeGif(few), 1)}});
    WriteSeeds(root / "rbmpstream",
               {{"24.bmp", EncodeBmp(photograph, BmpKind::Bits24)},
                {"1.bmp", EncodeBmp(two, BmpKind::Bits1)},
                {"4-top-down.bmp", EncodeBmp(few, BmpKind::Bits4, true)},
                {"8-core.bmp", EncodeBmp(few, BmpKind::Core8)},
                {"16-565.bmp", EncodeBmp(photograph, BmpKind::Bits16Fields565)},
                {"32.bmp", EncodeBmp(few, BmpKind::Bits32)},
                {"rle8.bmp", EncodeBmp(few, BmpKind::Rle8)},
                {"rle4.bmp", EncodeBmp(few, BmpKind::Rle4)}});
    return 0;
}
