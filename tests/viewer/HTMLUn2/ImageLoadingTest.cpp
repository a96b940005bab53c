/*
 * Tests how pictures are recognised, decoded and masked: ImageKind names the format from the first
 * bytes, GifTransparentColor finds the transparent colour a GIF declares, DecodeImageFile and
 * DecodeImageStream choose a decoder and give a bitmap or null, and LoadImageFile and
 * LoadImageStream add a mask by TMaskKind. A GIF or PNG with its own transparency is masked
 * unasked and reports OwnTransparency; CornerColour masks every pixel of the bottom-left pixel's
 * colour; None gives no mask. The pictures come from the encoders of TestPictures, so each
 * expected pixel traces back to a palette index or colour set here.
 */
#include <gtest/gtest.h>

#include "../TestPictures.h"
#include "HTMLUn2/ImageLoading.h"

using namespace pictures;
using platform::Bitmap;
using platform::kClBlue;
using platform::kClRed;
using platform::kClWhite;
using platform::MemoryStream;
using platform::TColor;

namespace {

// Full green, which the decoders give back as platform::kClLime.
constexpr QRgb kGreen = qRgb(0, 255, 0);

// 4 x 3, white, red at (0, 0), blue at (2, 1), green (index 3) down the last column.
Gif TransparentGif(GifLead lead = GifLead::Transparency, bool gif89 = true) {
    Gif gif;
    gif.Width = 4;
    gif.Height = 3;
    gif.Palette = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255), kGreen};
    // Four entries to a row: entries 3, 7 and 11 are index 3, the last column; entry 0 is red at
    // (0, 0) and entry 6 blue at (2, 1).
    gif.Indexes = {1, 0, 0, 3, 0, 0, 2, 3, 0, 0, 0, 3};
    gif.Lead = lead;
    gif.TransparentIndex = 3;
    gif.Gif89 = gif89;
    return gif;
}

// The mask's bits row by row, as strings of 0 and 1.
std::vector<std::string> Bits(const Bitmap& mask) {
    std::vector<std::string> rows;
    for (int y = 0; y < mask.Height(); ++y) {
        std::string row;
        for (int x = 0; x < mask.Width(); ++x) row += mask.Bit(x, y) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

// The mask of TransparentGif: set only in the last column, where index 3 sits.
const std::vector<std::string> kGreenColumn = {"0001", "0001", "0001"};

}  // namespace

TEST(ImageKind, TellsTheFormatFromTheFirstBytes) {
    using enum TImageKind;
    // GIF8 alone already counts as GIF87a, but GIF7 does not; a signature with a wrong byte, a
    // single byte or no bytes give Unknown.
    const std::pair<std::string, TImageKind> cases[] = {
        {"GIF89a", Gif89a},   {"GIF87a", Gif87a},     {"GIF8", Gif87a},  {"BMxx", Bmp},
        {"\x89PNG\r\n", Png}, {"\xFF\xD8\xFF", Jpeg}, {"GIF7", Unknown}, {"\x89PNx", Unknown},
        {"B", Unknown},       {"", Unknown},
    };
    for (const auto& [bytes, kind] : cases)
        EXPECT_EQ(ImageKind(Bytes(bytes.begin(), bytes.end())), kind) << bytes;
}

TEST(GifTransparentColor, TakesTheColourOfAControlExtensionRightAfterTheColourTable) {
    for (int entries : {2, 16, 256}) {  // 256 entries: the control ends at byte 788
        Gif gif = TransparentGif();
        // Only the last entry gets its own colour and becomes the transparent index, so a match
        // shows the index was looked up in a table of that size.
        gif.Palette.assign(static_cast<std::size_t>(entries), qRgb(9, 9, 9));
        gif.Palette.back() = qRgb(10, 20, 30);
        gif.TransparentIndex = entries - 1;
        gif.Indexes.assign(12, 0);
        MemoryStream stream(Encode(gif));
        // The search starts wherever the stream stands and must put it back there.
        stream.Seek(5);
        TColor color = 0;
        EXPECT_TRUE(GifTransparentColor(stream, color)) << entries;
        EXPECT_EQ(color, platform::RGB(10, 20, 30)) << entries;
        EXPECT_EQ(stream.Position(), 5);
    }
}

TEST(GifTransparentColor, LooksNowhereElse) {
    const Bytes png = Encode(Sample(), "PNG");
    const Bytes cases[] = {
        Encode(TransparentGif(GifLead::ControlWithoutTransparency)),
        Encode(TransparentGif(GifLead::ApplicationThenTransparency)),
        Encode(TransparentGif(GifLead::Transparency, false)),  // GIF87a
        Encode(TransparentGif(GifLead::None)),
        png,
        Bytes{'G', 'I', 'F', '8', '9', 'a'},  // the rest reads as zeros
        Bytes{},
    };
    // For every case, false and the colour still at 77 show that a failed search writes nothing.
    for (const Bytes& bytes : cases) {
        MemoryStream stream(bytes);
        TColor color = 77;
        EXPECT_FALSE(GifTransparentColor(stream, color));
        EXPECT_EQ(color, 77u);
    }
}

TEST(GifTransparentColorOfFile, ReadsTheFileAndGivesFalseForAMissingOne) {
    QTemporaryDir dir;
    TColor color = 0;
    EXPECT_TRUE(GifTransparentColorOfFile(Write(dir, "t.gif", Encode(TransparentGif())), color));
    // Transparent index 3 is kGreen, which comes back as kClLime.
    EXPECT_EQ(color, platform::kClLime);
    EXPECT_FALSE(GifTransparentColorOfFile(dir.filePath("none.gif").toStdString(), color));
}

// What the first bytes say decides, whatever the name; the extension only for bytes that no
// signature matches, such as a GIF whose version is neither 87a nor 89a, which the GIF decoder
// still reads.
TEST(DecodeImageFile, ChoosesTheDecoderByTheFirstBytesThenByTheExtension) {
    QTemporaryDir dir;
    const Bytes jpeg = Encode(Flat(4, 3, qRgb(0, 0, 0)), "JPEG");
    const Bytes png = Encode(Sample(), "PNG");
    const Bytes bmp = Encode(Sample(), "BMP");
    const Bytes gif = Encode(TransparentGif());
    // Version bytes 90a match no signature, so this GIF decodes only when its name ends in .gif.
    Bytes oddGif = gif;
    oddGif[3] = '9';
    oddGif[4] = '0';
    // Forty bytes of 7 match no signature, and no decoder reads them whatever the name.
    const Bytes junk(40, 7);
    const struct {
        std::string Name;
        const Bytes* Data;
        bool Decoded;
    } cases[] = {
        {"PIC.JPEG", &jpeg, true},  {"a.JpG", &jpeg, true},      {"a.PNG", &png, true},
        {"png.gif", &png, true},    {"jpeg.png", &jpeg, true},   {"gif.bmp", &gif, true},
        {"bmp.jpg", &bmp, true},    {"noextension", &png, true}, {"a.tif", &gif, true},
        {"odd.gif", &oddGif, true}, {"odd.png", &oddGif, false}, {"odd", &oddGif, false},
        {"a.png", &junk, false},    {"a.bmp", &junk, false},
    };
    for (const auto& c : cases) {
        const auto image = DecodeImageFile(Write(dir, c.Name, *c.Data));
        ASSERT_EQ(image != nullptr, c.Decoded) << c.Name;
        if (c.Decoded) {
            // Every sample is 4 wide, so width 4 shows the right picture came back.
            EXPECT_EQ(image->Width(), 4) << c.Name;
        }
    }
    EXPECT_FALSE(DecodeImageFile(dir.filePath("missing.png").toStdString()));
    const auto gifImage = DecodeImageFile(Write(dir, "a.GIF", gif));
    ASSERT_TRUE(gifImage);
    EXPECT_EQ(gifImage->Pixel(3, 0), platform::kClLime);  // a transparent pixel keeps its colour
    const auto bmpImage = DecodeImageFile(Write(dir, "a.Bmp", bmp));
    ASSERT_TRUE(bmpImage);
    EXPECT_EQ(bmpImage->Pixel(2, 1), kClBlue);
}

TEST(DecodeImageStream, ChoosesTheDecoderByTheFirstBytes) {
    // Both GIF versions: a GIF89a with a control extension and a GIF87a with none.
    const Bytes cases[] = {Encode(Sample(), "BMP"), Encode(TransparentGif()),
                           Encode(TransparentGif(GifLead::None, false)), Encode(Sample(), "PNG"),
                           Encode(Sample(), "JPEG")};
    for (const Bytes& bytes : cases) {
        const auto image = DecodeImageStream(MemoryStream(bytes));
        // The kind as a number in the message tells which case failed.
        ASSERT_TRUE(image) << int(ImageKind(bytes));
        EXPECT_EQ(image->Width(), 4);
        EXPECT_EQ(image->Height(), 3);
    }
    Bytes unknown = Encode(Sample(), "PNG");
    // The first byte no longer matches any signature, and a stream has no name to fall back on.
    unknown[0] = 'X';
    EXPECT_FALSE(DecodeImageStream(MemoryStream(unknown)));
}

TEST(DecodeImage, DamagedPicturesGiveNoPictureOrAPlausibleOneAndNeverACrash) {
    QTemporaryDir dir;
    const struct {
        const char* Name;
        Bytes Data;
    } formats[] = {{"d.bmp", Encode(Sample(), "BMP")},
                   {"d.gif", Encode(TransparentGif())},
                   {"d.png", Encode(Sample(), "PNG")},
                   {"d.jpg", Encode(Sample(), "JPEG")}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.Name);
        const Bytes& whole = format.Data;
        ASSERT_TRUE(DecodeImageStream(MemoryStream(whole)));
        // Half the bytes must be refused by both the stream and the file loader.
        const Bytes half(whole.begin(),
                         whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
        EXPECT_FALSE(DecodeImageStream(MemoryStream(half)));
        EXPECT_FALSE(DecodeImageFile(Write(dir, format.Name, half)));
        // Every prefix in steps of 7 bytes is decoded only to show it does not crash; its result
        // is not checked.
        for (std::size_t length = 0; length < whole.size(); length += 7)
            DecodeImageStream(MemoryStream(
                Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))));
        bool someFlipDecoded = false;
        // Bits 0, 3 and 7 of each of the first 80 bytes are flipped one at a time; any flip that
        // still decodes must give a size AcceptablePictureSize allows.
        for (std::size_t at = 0; at < std::min<std::size_t>(whole.size(), 80); ++at)
            for (int bit : {0, 3, 7}) {
                Bytes flipped = whole;
                flipped[at] ^= static_cast<std::uint8_t>(1 << bit);
                const auto image = DecodeImageStream(MemoryStream(flipped));
                if (!image) continue;
                someFlipDecoded = true;
                EXPECT_TRUE(platform::AcceptablePictureSize(image->Width(), image->Height()));
            }
        // Every format has bytes up front (colours, densities, ancillary chunks) whose damage
        // still leaves a picture.
        EXPECT_TRUE(someFlipDecoded);
    }
}

// Also under another name or none: a GIF is one by its bytes.
TEST(LoadImageFile, AGifThatDeclaresATransparentColourIsMaskedUnasked) {
    QTemporaryDir dir;
    // The names t.png and t show the GIF is known by its bytes, and maskKind None shows the mask
    // comes unasked.
    for (const std::string name : {"t.GIF", "t.png", "t"}) {
        TMaskKind maskKind = TMaskKind::None;
        std::unique_ptr<Bitmap> mask;
        const auto image =
            LoadImageFile(Write(dir, name, Encode(TransparentGif())), maskKind, mask);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->Pixel(0, 0), kClRed);
        EXPECT_EQ(maskKind, TMaskKind::OwnTransparency) << name;
        ASSERT_TRUE(mask) << name;
        EXPECT_TRUE(mask->IsMonochrome());
        EXPECT_EQ(Bits(*mask), kGreenColumn);
    }
}

TEST(LoadImageFile, OtherGifsAreMaskedOnlyWhenAsked) {
    QTemporaryDir dir;
    // A transparency behind an application extension, and a GIF87a, are not taken as the picture's
    // own transparency.
    for (const Gif& gif : {TransparentGif(GifLead::ApplicationThenTransparency),
                           TransparentGif(GifLead::Transparency, false)}) {
        const std::string file = Write(dir, "o.gif", Encode(gif));
        TMaskKind maskKind = TMaskKind::None;
        // The mask given in is dropped when no mask is made.
        auto mask = std::make_unique<Bitmap>(2, 2);
        EXPECT_TRUE(LoadImageFile(file, maskKind, mask));
        EXPECT_EQ(maskKind, TMaskKind::None);
        EXPECT_FALSE(mask);
        maskKind = TMaskKind::CornerColour;  // the bottom-left pixel is white
        EXPECT_TRUE(LoadImageFile(file, maskKind, mask));
        EXPECT_EQ(maskKind, TMaskKind::CornerColour);
        ASSERT_TRUE(mask);
        // The bottom-left pixel (0, 2) is white, index 0, so every white pixel is masked; red (0,
        // 0), blue (2, 1) and the green last column stay 0.
        EXPECT_EQ(Bits(*mask), (std::vector<std::string>{"0110", "1100", "1110"}));
    }
}

TEST(LoadImageFile, TransparencyByTheBottomLeftPixelMasksEveryPixelOfItsColour) {
    QTemporaryDir dir;
    TMaskKind maskKind = TMaskKind::CornerColour;
    std::unique_ptr<Bitmap> mask;
    const auto image = LoadImageFile(Write(dir, "s.png", Encode(Sample(), "PNG")), maskKind, mask);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Pixel(2, 1), kClBlue);
    EXPECT_EQ(maskKind, TMaskKind::CornerColour);
    ASSERT_TRUE(mask);
    // Every pixel but red (0, 0) and blue (2, 1) shares the bottom-left colour, so only those two
    // stay 0.
    EXPECT_EQ(Bits(*mask), (std::vector<std::string>{"0111", "1101", "1111"}));
}

TEST(LoadImageFile, AMissingFileLeavesKindAndMaskAloneAndABrokenOneGivesNeither) {
    QTemporaryDir dir;
    TMaskKind maskKind = TMaskKind::CornerColour;
    auto mask = std::make_unique<Bitmap>(2, 2);
    // A missing file fails before anything is touched: the kind and the old mask both remain.
    EXPECT_FALSE(LoadImageFile(dir.filePath("none.png").toStdString(), maskKind, mask));
    EXPECT_EQ(maskKind, TMaskKind::CornerColour);
    EXPECT_TRUE(mask);
    // A file that exists but does not decode clears the mask the call above left.
    EXPECT_FALSE(LoadImageFile(Write(dir, "broken.png", Bytes(40, 7)), maskKind, mask));
    EXPECT_FALSE(mask);
}

TEST(LoadImageStream, MasksLikeTheFileLoaderAndRefusesShortStreams) {
    TMaskKind maskKind = TMaskKind::None;
    std::unique_ptr<Bitmap> mask;
    MemoryStream gif(Encode(TransparentGif()));
    // At the end of the stream, yet the load succeeds, so the loader reads from the stream's
    // start.
    gif.Seek(gif.Size());
    EXPECT_TRUE(LoadImageStream(&gif, maskKind, mask));
    EXPECT_EQ(maskKind, TMaskKind::OwnTransparency);
    ASSERT_TRUE(mask);
    EXPECT_EQ(Bits(*mask), kGreenColumn);

    maskKind = TMaskKind::CornerColour;
    MemoryStream png(Encode(Sample(), "PNG"));
    EXPECT_TRUE(LoadImageStream(&png, maskKind, mask));
    EXPECT_EQ(maskKind, TMaskKind::CornerColour);
    // (3, 2) has the sample's bottom-left colour, so the CornerColour mask marks it.
    EXPECT_TRUE(mask->Bit(3, 2));

    const Bytes whole = Encode(Sample(), "PNG");
    MemoryStream shortStream(Bytes(whole.begin(), whole.begin() + 19));
    maskKind = TMaskKind::CornerColour;
    // Nineteen bytes of a PNG are too short to load.
    EXPECT_FALSE(LoadImageStream(&shortStream, maskKind, mask));
    EXPECT_FALSE(LoadImageStream(nullptr, maskKind, mask));
    // Unlike a broken file, a short or null stream leaves both kind and mask as they were.
    EXPECT_EQ(maskKind, TMaskKind::CornerColour);
    EXPECT_TRUE(mask);  // untouched
}

TEST(MakeMask, MarksThePixelsOfTheGivenOrTheBottomLeftColour) {
    Bitmap image(3, 2);
    image.SetPixel(1, 0, kClRed);
    image.SetPixel(0, 1, kClWhite);
    auto corner = MakeMask(image, false, kClRed);
    ASSERT_TRUE(corner);
    EXPECT_EQ(Bits(*corner), (std::vector<std::string>{"000", "100"}));
    auto given = MakeMask(image, true, platform::kPaletteRelative | kClRed);
    ASSERT_TRUE(given);
    EXPECT_EQ(Bits(*given), (std::vector<std::string>{"010", "000"}));
    EXPECT_FALSE(MakeMask(Bitmap(), false, 0));
}

// PNG transparency becomes a mask: transparent where alpha is below half. A PNG that declares
// alpha but uses none is opaque and keeps the request it was given.
TEST(LoadImage, APngWithTransparentPixelsIsMaskedUnasked) {
    QImage rgba(4, 2, QImage::Format_ARGB32);
    rgba.fill(qRgba(255, 0, 0, 255));
    rgba.setPixel(1, 0, qRgba(0, 0, 0, 0));
    rgba.setPixel(2, 0, qRgba(0, 0, 255, 127));     // below half: transparent
    rgba.setPixel(3, 1, qRgba(0, 0, 255, 128));     // half: shown
    QImage indexed(4, 2, QImage::Format_Indexed8);  // a palette with a tRNS chunk
    indexed.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 0, 0, 0)});
    indexed.fill(0);
    indexed.setPixel(1, 0, 1);
    indexed.setPixel(2, 0, 1);
    // (1, 0) and (2, 0) are transparent in both pictures: alpha 0 and 127 in the first, palette
    // entry 1 with alpha 0 in the second.
    const std::vector<std::string> expected = {"0110", "0000"};
    QTemporaryDir dir;
    for (const QImage& picture : {rgba, indexed}) {
        const Bytes png = Encode(picture, "PNG");
        // Whether None or CornerColour was asked, the PNG's own alpha wins and the kind becomes
        // OwnTransparency.
        for (const TMaskKind asked : {TMaskKind::None, TMaskKind::CornerColour}) {
            TMaskKind maskKind = asked;
            std::unique_ptr<Bitmap> mask;
            const auto image = LoadImageFile(Write(dir, "a.png", png), maskKind, mask);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->Pixel(0, 0), kClRed);
            EXPECT_EQ(maskKind, TMaskKind::OwnTransparency);
            ASSERT_TRUE(mask);
            EXPECT_EQ(Bits(*mask), expected);

            maskKind = asked;
            MemoryStream stream(png);
            // The stream loader must give the same kind and mask as the file loader for the same
            // bytes.
            ASSERT_TRUE(LoadImageStream(&stream, maskKind, mask));
            EXPECT_EQ(maskKind, TMaskKind::OwnTransparency);
            ASSERT_TRUE(mask);
            EXPECT_EQ(Bits(*mask), expected);
        }
    }

    QImage opaque(4, 2, QImage::Format_ARGB32);
    opaque.fill(qRgba(0, 0, 255, 255));
    TMaskKind maskKind = TMaskKind::None;
    std::unique_ptr<Bitmap> mask;
    ASSERT_TRUE(LoadImageFile(Write(dir, "o.png", Encode(opaque, "PNG")), maskKind, mask));
    EXPECT_EQ(maskKind, TMaskKind::None);
    EXPECT_FALSE(mask);
}

// Pictures as real pages serve them: a GIF without its trailer, a JPEG without its end marker,
// and long thin pictures, which only the pixel count bounds.
TEST(DecodeImageStream, TakesWhatBrowsersShow) {
    Bytes gif = Encode(TransparentGif());
    ASSERT_EQ(gif.back(), 0x3B);
    gif.pop_back();
    Bytes jpeg = Encode(Flat(4, 3, qRgb(0, 0, 0)), "JPEG");
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    jpeg.resize(jpeg.size() - 2);
    for (const Bytes& bytes : {gif, jpeg}) {
        const auto image = DecodeImageStream(MemoryStream(bytes));
        ASSERT_TRUE(image) << int(ImageKind(bytes));
        EXPECT_EQ(image->Width(), 4);
    }
    // Each is 65535 pixels, however long one side is.
    for (const QSize size : {QSize(65535, 1), QSize(1, 65535)}) {
        const auto image = DecodeImageStream(
            MemoryStream(Encode(Flat(size.width(), size.height(), kGreen), "PNG")));
        ASSERT_TRUE(image) << size.width();
        EXPECT_EQ(image->Width() * image->Height(), 65535);
    }
}
