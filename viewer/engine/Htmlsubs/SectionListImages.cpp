// Where a document's pictures come from: its cache, the viewer's picture events, or files.
#include <algorithm>
#include <cctype>

#include "HTMLUn2/ImageLoading.h"
#include "HTMLUn2/StringHelpers.h"
#include "Htmlsubs/SectionList.h"
#include "platform/core/Text.h"

using platform::Bitmap;

namespace {

std::string UpperTrimmed(const std::string& src) { return UpperCase(platform::Trim(src)); }

}  // namespace

Bitmap* TSectionList::FetchImage(const std::string& src, TMaskKind& transparency, Bitmap*& mask) {
    mask = nullptr;
    if (!ImageCache) return nullptr;
    // Pictures from files are known by the file they come from: the cache outlives the
    // document, and logo.gif of one folder is not that of another. What the viewer's events
    // supply is known by the text as written.
    const bool requested = BitmapRequest || ImageRequest;
    const std::string fileName =
        requested ? std::string() : (ResolveFileName ? ResolveFileName(src) : UrlToFileName(src));
    const std::string key = requested ? UpperTrimmed(src) : fileName;

    int index = -1;
    if (ImageCache->Find(key, index)) {
        Bitmap* picture = ImageCache->ImageOf(index);
        TBitmapItem& item = *ImageCache->Item(index);
        if (item.MaskKind == TMaskKind::OwnTransparency) {
            transparency = TMaskKind::OwnTransparency;
        } else if (transparency == TMaskKind::CornerColour && !item.Mask) {
            item.Mask = MakeMask(*picture, false, 0);
            if (item.Mask) item.MaskKind = TMaskKind::CornerColour;
        }
        mask = item.Mask.get();
        return picture;
    }

    std::unique_ptr<Bitmap> picture, ownMask;
    if (BitmapRequest) {
        platform::TColor colour = platform::kClrInvalid;
        BitmapRequest(src, picture, colour);
        if (picture && colour != platform::kClrInvalid) {
            ownMask = MakeMask(*picture, true, colour);
            transparency = TMaskKind::OwnTransparency;
        } else if (picture && transparency == TMaskKind::CornerColour) {
            ownMask = MakeMask(*picture, false, 0);
        }
    } else if (ImageRequest) {
        platform::MemoryStream* stream = nullptr;
        ImageRequest(src, stream);
        if (stream && stream->Size() > 0) picture = LoadImageStream(stream, transparency, ownMask);
    } else {
        picture = LoadImageFile(fileName, transparency, ownMask);
    }
    if (!picture || picture->Empty()) return nullptr;
    const TMaskKind kind = ownMask ? transparency : TMaskKind::None;
    index = ImageCache->AddObject(
        key, std::make_unique<TBitmapItem>(std::move(picture), kind, std::move(ownMask)));
    TBitmapItem& item = *ImageCache->Item(index);
    mask = item.Mask.get();
    return item.Image.get();
}
