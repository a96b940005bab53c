/*
 * Decodes pictures from files or memory streams through the image library and attaches
 * transparency masks. The loaders first probe a GIF89a for its declared transparent colour, then
 * decode once by signature, with files falling back to the extension and BMPs to the platform
 * reader. WithMask then picks the mask: a decoder's alpha mask wins, else MakeMask builds one from
 * the GIF colour or the bottom-left pixel, as maskKind asks. Decoding failures and exceptions end
 * as no picture.
 */
#include "HTMLUn2/ImageLoading.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "DLLDemA.h"
#include "HTMLUn2/Palette.h"
#include "HTMLUn2/StringHelpers.h"

using platform::Bitmap;
using platform::TColor;

namespace {

// A GIF's header (13 bytes), its largest colour table (768) and a graphic control extension
// (8) fit in here.
constexpr std::size_t kGifProbeSize = 790;
constexpr std::int64_t kShortestStream = 20;
constexpr std::size_t kSignatureSize = 8;

// Every decode gets the screen depth, decode option and palette that the palette module works out
// on its first use.
DecodeSettings Settings() { return {ScreenDepth(), DecodeOption(), DllPalette()}; }

// The extension with its dot, lower-cased and cut to five characters.
std::string ShortExtension(const std::string& fileName) {
    // A dot before the last slash belongs to a directory, so "site.v2/pic" has no extension, while
    // "a/b.JPEG" gives ".jpeg".
    const std::size_t slash = fileName.rfind('/');
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return LowerCase(fileName.substr(dot, 5));
}

// A picture as a decoder gave it, with the mask of its alpha where it has one.
struct Decoded {
    std::unique_ptr<Bitmap> Image;
    std::unique_ptr<Bitmap> AlphaMask;
};

Decoded Taken(DecodedPicture&& picture) {
    Decoded decoded{std::make_unique<Bitmap>(std::move(picture.Image)), nullptr};
    // An empty alpha mask from the decoder means the picture has none, so the field stays null.
    if (!picture.AlphaMask.Empty())
        decoded.AlphaMask = std::make_unique<Bitmap>(std::move(picture.AlphaMask));
    return decoded;
}

Decoded DecodedFile(FileDecoder decoder, const std::string& fileName) {
    DecodedPicture picture;
    if (!DecodeFile(decoder, fileName, Settings(), picture)) return {};
    return Taken(std::move(picture));
}

Decoded DecodedBmpFile(const std::string& fileName) {
    // A BMP the library rejects gets a second try through the platform's reader, which makes no
    // alpha mask.
    if (Decoded decoded = DecodedFile(FileDecoder::Bmp, fileName); decoded.Image) return decoded;
    std::optional<Bitmap> image = platform::LoadBmpFile(fileName);
    if (!image) return {};
    return {std::make_unique<Bitmap>(std::move(*image)), nullptr};
}

// The decoder that the first bytes of a file call for, whatever its name says; none for bytes
// that no decoder recognises.
std::optional<FileDecoder> DecoderOfSignature(std::span<const std::uint8_t> head) {
    // Compares bytes as unsigned values so that signature characters above 0x7F, such as 0x89 and
    // 0xFF, match.
    const auto startsWith = [&](std::string_view signature) {
        return head.size() >= signature.size() &&
               std::equal(signature.begin(), signature.end(), head.begin(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    if (startsWith("GIF87a") || startsWith("GIF89a")) return FileDecoder::Gif;
    if (startsWith("\x89PNG\r\n\x1A\n")) return FileDecoder::Png;
    if (startsWith("\xFF\xD8\xFF")) return FileDecoder::Jpeg;
    if (startsWith("BM")) return FileDecoder::Bmp;
    return std::nullopt;
}

std::optional<FileDecoder> DecoderOfExtension(const std::string& extension) {
    if (extension == ".bmp") return FileDecoder::Bmp;
    if (extension == ".gif") return FileDecoder::Gif;
    if (extension == ".png") return FileDecoder::Png;
    if (extension == ".jpg" || extension == ".jpeg") return FileDecoder::Jpeg;
    return std::nullopt;
}

// The first bytes of a file; fewer when it is shorter.
std::vector<std::uint8_t> FileHead(const std::string& fileName) {
    // Eight bytes are enough for the PNG signature, the longest one checked.
    std::vector<std::uint8_t> head(kSignatureSize);
    platform::FileStream file(fileName, platform::FileMode::OpenRead, false);
    head.resize(file.Read(head.data(), head.size()));
    return head;
}

// By what the first bytes say, else by the extension; no picture for an error of any kind.
Decoded DecodedFileByKind(const std::string& fileName) {
    try {
        // The extension is consulted only when the bytes match no signature, so a GIF named .jpg
        // still decodes as a GIF.
        std::optional<FileDecoder> decoder = DecoderOfSignature(FileHead(fileName));
        if (!decoder) decoder = DecoderOfExtension(ShortExtension(fileName));
        if (decoder == FileDecoder::Bmp) return DecodedBmpFile(fileName);
        if (decoder) return DecodedFile(*decoder, fileName);
    } catch (const std::exception&) {
    }
    return {};
}

std::optional<StreamDecoder> StreamDecoderOf(TImageKind kind) {
    switch (kind) {
        case TImageKind::Bmp:
            return StreamDecoder::Bmp;
        case TImageKind::Gif87a:
        case TImageKind::Gif89a:
            return StreamDecoder::Gif;
        case TImageKind::Png:
            return StreamDecoder::Png;
        case TImageKind::Jpeg:
            return StreamDecoder::Jpeg;
        case TImageKind::Unknown:
            break;
    }
    return std::nullopt;
}

Decoded DecodedStream(const platform::MemoryStream& stream) {
    try {
        // ImageKind is looser than the file signature check: "GIF8" with any fifth byte, or just
        // FF D8, is enough here.
        const std::optional<StreamDecoder> decoder = StreamDecoderOf(ImageKind(stream.Bytes()));
        // The library takes 32-bit sizes.
        if (!decoder || stream.Size() > INT32_MAX) return {};
        DecodedPicture picture;
        const auto size = static_cast<std::int32_t>(stream.Size());
        if (!DecodeStream(*decoder, stream.Bytes().data(), size, Settings(), picture)) return {};
        return Taken(std::move(picture));
    } catch (const std::exception&) {
        return {};
    }
}

// The picture with the mask it declares itself or the one asked for; no picture when a mask
// was wanted and none could be made.
std::unique_ptr<Bitmap> WithMask(Decoded decoded, TMaskKind& maskKind, TColor transparent,
                                 std::unique_ptr<Bitmap>& mask) {
    if (!decoded.Image) return nullptr;
    // A mask the decoder made from alpha takes precedence over the one asked for, and maskKind is
    // changed to say so.
    if (decoded.AlphaMask) {
        maskKind = TMaskKind::OwnTransparency;
        mask = std::move(decoded.AlphaMask);
        return std::move(decoded.Image);
    }
    if (maskKind == TMaskKind::None) return std::move(decoded.Image);
    // CornerColour masks by the bottom-left pixel; OwnTransparency set by the GIF probe masks by
    // the colour that probe found.
    mask = maskKind == TMaskKind::CornerColour ? MakeMask(*decoded.Image, false, 0)
                                               : MakeMask(*decoded.Image, true, transparent);
    // A picture that wanted a mask but could not get one, such as a monochrome picture, is
    // dropped.
    if (!mask) return nullptr;
    return std::move(decoded.Image);
}

}  // namespace

TImageKind ImageKind(std::span<const std::uint8_t> bytes) {
    // Reading past the end gives 0, so a short buffer never matches a signature it lacks.
    auto at = [&](std::size_t i) { return i < bytes.size() ? bytes[i] : std::uint8_t{0}; };
    // Any fifth byte other than '9' counts as GIF87a.
    if (at(0) == 'G' && at(1) == 'I' && at(2) == 'F' && at(3) == '8')
        return at(4) == '9' ? TImageKind::Gif89a : TImageKind::Gif87a;
    if (at(0) == 'B' && at(1) == 'M') return TImageKind::Bmp;
    if (at(0) == 0x89 && at(1) == 'P' && at(2) == 'N' && at(3) == 'G') return TImageKind::Png;
    if (at(0) == 0xFF && at(1) == 0xD8) return TImageKind::Jpeg;
    return TImageKind::Unknown;
}

bool GifTransparentColor(platform::Stream& stream, TColor& color) {
    // Zero-filled so that a stream shorter than the probe leaves zeros, which fail the checks
    // below.
    std::array<std::uint8_t, kGifProbeSize> buffer{};
    const std::int64_t position = stream.Position();
    // Reads from the start whatever the current position, then restores that position for the
    // caller.
    stream.Seek(0);
    stream.Read(buffer.data(), buffer.size());
    stream.Seek(position);
    if (ImageKind(buffer) != TImageKind::Gif89a) return false;
    // The table's presence flag is not consulted: its size is taken from byte 10 either way.
    const std::size_t table = 13;
    // The low three bits of byte 10 give the table size. For 7 that is 2 << 7 = 256 entries of 3
    // bytes, so the extension starts at 13 + 768 = 781, and its bytes up to 781 + 6 stay inside
    // the 790 read.
    const std::size_t control = table + 3 * (std::size_t{2} << (buffer[10] & 7));
    // 0x21 0xF9 marks a graphic control extension; bit 0 of its packed byte says a transparent
    // index follows at offset 6.
    if (buffer[control] != 0x21 || buffer[control + 1] != 0xF9 || (buffer[control + 3] & 1) == 0)
        return false;
    // The index picks an entry of the global table, which starts at byte 13; index 255 reaches
    // bytes 778 to 780.
    const std::size_t entry = table + 3 * std::size_t{buffer[control + 6]};
    color = platform::RGB(buffer[entry], buffer[entry + 1], buffer[entry + 2]);
    return true;
}

bool GifTransparentColorOfFile(const std::string& fileName, TColor& color) {
    try {
        platform::FileStream file(fileName, platform::FileMode::OpenRead, false);
        return GifTransparentColor(file, color);
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<Bitmap> DecodeImageFile(const std::string& fileName) {
    return DecodedFileByKind(fileName).Image;
}

std::unique_ptr<Bitmap> DecodeImageStream(const platform::MemoryStream& stream) {
    return DecodedStream(stream).Image;
}

std::unique_ptr<Bitmap> LoadImageFile(const std::string& fileName, TMaskKind& maskKind,
                                      std::unique_ptr<Bitmap>& mask) {
    // A missing file gives no picture and leaves maskKind and mask as they were.
    if (!platform::FileExists(fileName)) return nullptr;
    TColor transparent = 0;
    // Only a GIF89a answers: a GIF is one by its bytes, whatever its name.
    if (GifTransparentColorOfFile(fileName, transparent)) maskKind = TMaskKind::OwnTransparency;
    // Cleared before decoding so that a failed load never leaves an earlier mask in place.
    mask.reset();
    return WithMask(DecodedFileByKind(fileName), maskKind, transparent, mask);
}

std::unique_ptr<Bitmap> LoadImageStream(platform::MemoryStream* stream, TMaskKind& maskKind,
                                        std::unique_ptr<Bitmap>& mask) {
    if (!stream || stream->Size() < kShortestStream) return nullptr;
    stream->Seek(0);
    TColor transparent = 0;
    if (GifTransparentColor(*stream, transparent)) maskKind = TMaskKind::OwnTransparency;
    mask.reset();
    return WithMask(DecodedStream(*stream), maskKind, transparent, mask);
}

std::unique_ptr<Bitmap> MakeMask(const Bitmap& image, bool useGivenColor, TColor color) {
    if (image.Empty() || image.IsMonochrome()) return nullptr;
    // The bottom-left pixel is Pixel(0, Height - 1); a given colour goes through ColorToRGB first.
    const TColor wanted =
        useGivenColor ? platform::ColorToRGB(color) : image.Pixel(0, image.Height() - 1);
    // TColor keeps red in its low byte, while scan-line pixels are compared as 0xRRGGBB in their
    // low 24 bits, so red 0x0000FF becomes 0xFF0000.
    const std::uint32_t transparent =
        static_cast<std::uint32_t>(platform::GetRValue(wanted)) << 16 |
        platform::GetGValue(wanted) << 8 | platform::GetBValue(wanted);
    auto mask = std::make_unique<Bitmap>(Bitmap::Monochrome(image.Width(), image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x)
            if ((row[x] & 0x00FFFFFFu) == transparent) mask->SetPixel(x, y, platform::kClWhite);
    }
    return mask;
}
