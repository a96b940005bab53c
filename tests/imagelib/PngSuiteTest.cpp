// The PNG suite: every valid image of every colour type, depth and interlacing decodes to the
// size its header gives; every deliberately broken one gives no picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "Decode.h"

namespace imagelib_test {
namespace {

namespace fs = std::filesystem;

// Returns empty bytes if the file can't be opened.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The first byte is widened before its shift by 24; for example, bytes 00 00 01 02 give 258.
std::uint32_t BigEndian32(const Bytes& data, std::size_t at) {
    return std::uint32_t{data[at]} << 24 | data[at + 1] << 16 | data[at + 2] << 8 | data[at + 3];
}

// The suite's files whose names start (or do not start) with 'x', the broken ones.
std::vector<fs::path> SuiteFiles(bool broken) {
    // Sorted because the order of directory entries is not specified.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(PNGSUITE_DIR)) {
        const std::string name = entry.path().filename().string();
        // Keeps the .png files for which starting with 'x' matches broken.
        if (entry.path().extension() == ".png" && (name[0] == 'x') == broken) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

Decoded DecodeSuite(const std::string& name) {
    return DecodeBytes(Format::Png, ReadAll(fs::path(PNGSUITE_DIR) / name));
}

TEST(PngSuite, EveryValidImageDecodesToItsSizeFromMemoryAndFromFile) {
    const std::vector<fs::path> files = SuiteFiles(false);
    // A count other than 161 valid files suggests that the suite at PNGSUITE_DIR is absent or
    // changed.
    ASSERT_EQ(files.size(), 161u) << "the suite is expected at " << PNGSUITE_DIR;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Bytes data = ReadAll(file);
        const Decoded fromMemory = DecodeBytes(Format::Png, data);
        ASSERT_TRUE(fromMemory);
        // The IHDR width sits at byte 16, after 8 signature bytes, 4 of chunk length and 4 of
        // chunk type; the height follows at byte 20.
        EXPECT_EQ(fromMemory->Width, static_cast<std::int32_t>(BigEndian32(data, 16)));
        EXPECT_EQ(fromMemory->Height, static_cast<std::int32_t>(BigEndian32(data, 20)));
        const Decoded fromFile = DecodeFile(Format::Png, file.string());
        ASSERT_TRUE(fromFile);
        // The decode from the file must equal the decode from memory, pixel for pixel.
        EXPECT_TRUE(std::equal(fromFile->Pixels,
                               fromFile->Pixels + fromFile->Width * fromFile->Height,
                               fromMemory->Pixels));
    }
}

TEST(PngSuite, EveryBrokenImageIsRefused) {
    const std::vector<fs::path> files = SuiteFiles(true);
    // The suite has 14 broken files.
    ASSERT_EQ(files.size(), 14u);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_FALSE(DecodeBytes(Format::Png, ReadAll(file)));
        EXPECT_FALSE(DecodeFile(Format::Png, file.string()));
    }
}

// The interlaced images hold the same pictures as their non-interlaced twins.
TEST(PngSuite, InterlacedImagesEqualTheirTwins) {
    int pairs = 0;
    for (const fs::path& file : SuiteFiles(false)) {
        const std::string name = file.filename().string();
        // Only the interlaced 'basi' files are used; each is paired with the 'basn' file whose
        // name is otherwise the same.
        if (name.rfind("basi", 0) != 0) continue;
        SCOPED_TRACE(name);
        const Decoded interlaced = DecodeSuite(name);
        const Decoded plain = DecodeSuite("basn" + name.substr(4));
        ASSERT_TRUE(interlaced && plain);
        EXPECT_TRUE(std::equal(plain->Pixels, plain->Pixels + plain->Width * plain->Height,
                               interlaced->Pixels));
        ++pairs;
    }
    // All 15 interlaced files must have found their twins.
    EXPECT_EQ(pairs, 15);
}

// Small grey depths are scaled to the full 8-bit range (each level a multiple of 255 / (2^depth
// - 1)), and every grey stays grey.
TEST(PngSuite, SmallGreyDepthsSpreadOverTheFullRange) {
    // Levels step by 255 / (2^depth - 1): 255 for depth 1, 0x55 for depth 2 and 0x11 for depth 4.
    const struct {
        const char* Name;
        std::set<std::uint32_t> Levels;
    } cases[] = {
        {"basn0g01.png", {0x00, 0xFF}},
        {"basn0g02.png", {0x00, 0x55, 0xAA, 0xFF}},
        {"basn0g04.png",
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE,
          0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Decoded picture = DecodeSuite(c.Name);
        ASSERT_TRUE(picture);
        std::set<std::uint32_t> seen;
        for (int i = 0; i < picture->Width * picture->Height; ++i) {
            const std::uint32_t p = picture->Pixels[i];
            EXPECT_EQ(p >> 24, 0xFFu);
            EXPECT_EQ(p & 0xFF, p >> 8 & 0xFF);
            EXPECT_EQ(p & 0xFF, p >> 16 & 0xFF);
            seen.insert(p & 0xFF);
        }
        // Every grey seen must be a listed level, and more than half of the levels must occur,
        // e.g. more than 8 of 16 at depth 4.
        EXPECT_TRUE(std::includes(c.Levels.begin(), c.Levels.end(), seen.begin(), seen.end()));
        EXPECT_GT(seen.size(), c.Levels.size() / 2);
    }
}

// tRNS chunks (grey, colour and palette ones) become alpha 0; images without one stay opaque.
TEST(PngSuite, TransparencyChunksBecomeAlpha) {
    for (const fs::path& file : SuiteFiles(false)) {
        const std::string name = file.filename().string();
        // Files starting with 'tb' carry tRNS, while 'basn0', 'basn2', 'basn3' and 'tp0' files
        // carry none; all other files are skipped.
        const bool transparent = name.rfind("tb", 0) == 0;
        const bool opaque = name.rfind("basn0", 0) == 0 || name.rfind("basn2", 0) == 0 ||
                            name.rfind("basn3", 0) == 0 || name.rfind("tp0", 0) == 0;
        if (!transparent && !opaque) continue;
        SCOPED_TRACE(name);
        const Decoded picture = DecodeBytes(Format::Png, ReadAll(file));
        ASSERT_TRUE(picture);
        const auto end = picture->Pixels + picture->Width * picture->Height;
        const bool anyClear =
            std::any_of(picture->Pixels, end, [](std::uint32_t p) { return p >> 24 == 0; });
        const bool allOpaque =
            std::all_of(picture->Pixels, end, [](std::uint32_t p) { return p >> 24 == 0xFF; });
        // A tRNS file needs some pixel with alpha 0, and an opaque one needs every alpha to be
        // 0xFF.
        EXPECT_EQ(anyClear, transparent);
        EXPECT_EQ(allOpaque, opaque);
    }
}

}  // namespace
}  // namespace imagelib_test
