// The entry points as the viewer calls them: arguments it may pass, file names, and the shared
// object that it loads by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Decode.h"

namespace imagelib_test {
namespace {

namespace fs = std::filesystem;

// Shared 6 × 4 picture; the shared-object test expects exactly these dimensions from every
// decoder.
const Image kPicture = Quadrants(6, 4, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});

// A copy of the data at a path of exactly `length` characters, made of folders of 100.
class PathOfLength {
  public:
    // Adds 101 characters per folder (slash plus 100) while more than 101 remain, then a file name
    // fills the rest after its slash. With a 20-character root and 255: two folders reach 222, and
    // the name takes 32. Length must exceed the root's length plus one.
    PathOfLength(const Bytes& data, std::size_t length)
        : FRoot(fs::path(::testing::TempDir()) / "long") {
        std::string path = FRoot.string();
        while (length - path.size() > 101) path += "/" + std::string(100, 'd');
        fs::create_directories(path);
        FPath = path + "/" + std::string(length - path.size() - 1, 'f');
        std::ofstream(FPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()),
                   static_cast<std::streamsize>(data.size()));
    }
    // Removes the whole tree under the root. Two objects in one test share that root.
    ~PathOfLength() {
        std::error_code ignored;
        fs::remove_all(FRoot, ignored);
    }
    PathOfLength(const PathOfLength&) = delete;
    PathOfLength& operator=(const PathOfLength&) = delete;
    const std::string& Path() const { return FPath; }

  private:
    fs::path FRoot;
    std::string FPath;
};

// The 256-character file is shown to exist, so its refusal comes from the name length alone.
TEST(ImagelibEntryPoints, FileNamesUpTo255CharactersAreAccepted) {
    const Bytes data = EncodePng(kPicture, PngKind::Rgb8);
    const PathOfLength longest(data, 255);
    ASSERT_EQ(longest.Path().size(), 255u);
    EXPECT_TRUE(DecodeFile(Format::Png, longest.Path()));
    const PathOfLength tooLong(data, 256);
    ASSERT_EQ(tooLong.Path().size(), 256u);
    ASSERT_TRUE(fs::exists(tooLong.Path()));
    EXPECT_FALSE(DecodeFile(Format::Png, tooLong.Path()));
}

// Covers a missing path, an empty file, a folder and an empty name, each with all four file
// decoders.
TEST(ImagelibEntryPoints, MissingEmptyAndFolderNamesGiveNoPicture) {
    const TempFile empty(Bytes{}, "empty.png");
    for (const std::string& name :
         {std::string("/no/such/picture.png"), empty.Path(), ::testing::TempDir(), std::string()}) {
        SCOPED_TRACE(name);
        for (Format format : {Format::Png, Format::Jpeg, Format::Gif, Format::Bmp}) {
            EXPECT_FALSE(DecodeFile(format, name)) << NameOf(format);
        }
    }
}

TEST(ImagelibEntryPoints, AFileOfAnotherFormatGivesNoPicture) {
    const Bytes png = EncodePng(kPicture, PngKind::Rgb8);
    for (Format format : {Format::Jpeg, Format::Gif, Format::Bmp}) {
        EXPECT_FALSE(DecodeBytes(format, png)) << NameOf(format);
    }
}

// Starts the output at a non-null value to show that failure resets it. Null data, zero or
// negative size, a null output pointer and a null file name all return 0, and ilda_free must
// accept null.
TEST(ImagelibEntryPoints, NullOrEmptyArgumentsFailCleanly) {
    const Bytes png = EncodePng(kPicture, PngKind::Rgb8);
    IldaBitmap* picture = reinterpret_cast<IldaBitmap*>(0x1);  // must be reset to none
    EXPECT_EQ(rpngstream(nullptr, 100, 24, 1, &picture, nullptr, nullptr, 0), 0);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(rpngstream(png.data(), 0, 24, 1, &picture, nullptr, nullptr, 0), 0);
    EXPECT_EQ(rpngstream(png.data(), -5, 24, 1, &picture, nullptr, nullptr, 0), 0);
    EXPECT_EQ(rpngstream(png.data(), static_cast<std::int32_t>(png.size()), 24, 1, nullptr, nullptr,
                         nullptr, 0),
              0);
    EXPECT_EQ(rpng(nullptr, 24, 1, &picture, nullptr, nullptr, 0), 0);
    EXPECT_EQ(picture, nullptr);
    ilda_free(nullptr);
}

// Our screens are 24-bit: an 8-bit request gives the same 32-bit picture and leaves the
// palette that the viewer passes as it was.
TEST(ImagelibEntryPoints, EightBitRequestsGiveTheSamePictureAndKeepThePalette) {
    // Passes the same data at depths 8 and 24. Both must return 1 and leave the caller's palette
    // pointer unchanged.
    const Bytes gif = EncodeGif(kPicture);
    int paletteObject = 0;
    void* palette = &paletteObject;
    IldaBitmap* eight = nullptr;
    IldaBitmap* full = nullptr;
    ASSERT_EQ(rgifstream(gif.data(), static_cast<std::int32_t>(gif.size()), 8, 1, &eight, &palette,
                         nullptr, 0, "lzw"),
              1);
    EXPECT_EQ(palette, &paletteObject);
    ASSERT_EQ(rgifstream(gif.data(), static_cast<std::int32_t>(gif.size()), 24, 1, &full, &palette,
                         nullptr, 0, "lzw"),
              1);
    // Ownership is taken after both calls, so both pictures are freed even when a later assertion
    // stops the test.
    const Decoded owned8(eight), owned24(full);
    ASSERT_EQ(eight->Width * eight->Height, full->Width * full->Height);
    EXPECT_TRUE(
        std::equal(eight->Pixels, eight->Pixels + eight->Width * eight->Height, full->Pixels));
}

class ImagelibSharedObject : public ::testing::Test {
  protected:
    void SetUp() override {
        // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here and not
        // at the first call. RTLD_LOCAL keeps the object's symbols out of the global scope.
        FHandle = dlopen(ILDA32T_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(FHandle, nullptr) << dlerror();
    }
    void TearDown() override {
        // gtest runs TearDown even when SetUp's assertion failed, so the handle may be null.
        if (FHandle != nullptr) dlclose(FHandle);
    }
    template <typename F>
    F Find(const char* name) {
        // Returns null when the name is not exported, cast to the decoder's function type.
        return reinterpret_cast<F>(dlsym(FHandle, name));
    }
    void* FHandle = nullptr;
};

TEST_F(ImagelibSharedObject, HasItsFileNameAndExportsTheNineNames) {
    EXPECT_EQ(fs::path(ILDA32T_PATH).filename(), ILDA_FILE_NAME);
    for (const char* name : {"rgif", "rbmp", "rjpg", "rpng", "rjpgstream", "rgifstream",
                             "rbmpstream", "rpngstream", "ilda_free"}) {
        EXPECT_NE(dlsym(FHandle, name), nullptr) << name;
    }
}

// Each of the eight decoders, looked up by name, called with the viewer's argument order.
TEST_F(ImagelibSharedObject, EveryDecoderFoundByNameDecodes) {
    const Bytes png = EncodePng(kPicture, PngKind::Rgb8),
                jpeg = EncodeJpeg(kPicture, JpegKind::Colour), gif = EncodeGif(kPicture),
                bmp = EncodeBmp(kPicture, BmpKind::Bits24);
    const TempFile pngFile(png, "p.png"), jpegFile(jpeg, "j.jpg"), gifFile(gif, "g.gif"),
        bmpFile(bmp, "b.bmp");
    const auto release = Find<IldaFree>("ilda_free");
    ASSERT_NE(release, nullptr);
    const auto size = [](const Bytes& b) { return static_cast<std::int32_t>(b.size()); };
    void* palette = nullptr;
    // There is one slot per decoder, in the call order below; each picture is freed through the
    // ilda_free found in the loaded object.
    std::vector<IldaBitmap*> pictures(8, nullptr);
    EXPECT_EQ(Find<IldaFileDecoder>("rpng")(pngFile.Path().c_str(), 24, 1, &pictures[0], &palette,
                                            nullptr, 0),
              1);
    EXPECT_EQ(Find<IldaFileDecoder>("rjpg")(jpegFile.Path().c_str(), 24, 1, &pictures[1], &palette,
                                            nullptr, 0),
              1);
    EXPECT_EQ(Find<IldaGifFileDecoder>("rgif")(gifFile.Path().c_str(), 24, 1, &pictures[2],
                                               &palette, nullptr, 0, "lzw"),
              1);
    EXPECT_EQ(Find<IldaFileDecoder>("rbmp")(bmpFile.Path().c_str(), 24, 1, &pictures[3], &palette,
                                            nullptr, 0),
              1);
    EXPECT_EQ(Find<IldaStreamDecoder>("rpngstream")(png.data(), size(png), 24, 1, &pictures[4],
                                                    &palette, nullptr, 0),
              1);
    EXPECT_EQ(Find<IldaJpegStreamDecoder>("rjpgstream")(jpeg.data(), size(jpeg), 24, 1, 1,
                                                        &pictures[5], &palette, nullptr, 0),
              1);
    EXPECT_EQ(Find<IldaGifStreamDecoder>("rgifstream")(gif.data(), size(gif), 24, 1, &pictures[6],
                                                       &palette, nullptr, 0, "lzw"),
              1);
    EXPECT_EQ(Find<IldaStreamDecoder>("rbmpstream")(bmp.data(), size(bmp), 24, 1, &pictures[7],
                                                    &palette, nullptr, 0),
              1);
    // Every decoder must give the 6 × 4 picture, checked before it is released.
    for (IldaBitmap* picture : pictures) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width, 6);
        EXPECT_EQ(picture->Height, 4);
        release(picture);
    }
}

}  // namespace
}  // namespace imagelib_test
