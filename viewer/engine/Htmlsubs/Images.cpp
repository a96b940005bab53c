/*
 * TImageObj reads the IMG attributes. Measure must run before painting, because it sets Document,
 * fetches the picture once and sizes the picture and its box, adding the frame and any ALT text.
 * PaintImage places the box by Align against the baseline or the text top, draws it, and records
 * PaintX and PaintY. TImageList keeps a paragraph's images in increasing StartIndex, which ImageAt
 * and NextImageDistance binary-search. ImageAtPoint scans the painted positions and looks up
 * client-side maps in the document's Maps.
 */
#include "Htmlsubs/Images.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "HTMLUn2/ImageDrawing.h"
#include "HTMLUn2/StringHelpers.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/SubstitutePictures.h"
#include "platform/core/Text.h"

using platform::Bitmap;
using platform::Canvas;

namespace {

// A size of 0 or less is no size: the attribute is as good as absent.
std::int32_t SizeOf(const TAttribute& attribute) { return std::max(0, attribute.NumValue); }

}  // namespace

TImageObj::TImageObj(std::int32_t startIndex, const TAttributeList& attrs)
    : StartIndex(startIndex) {
    // Defaults come before the attributes, which apply in order, so a later duplicate wins.
    Align = TImageAlign::Bottom;
    HorzGap = 5;
    for (std::size_t i = 0; i < attrs.Count(); ++i) {
        const TAttribute& attribute = *attrs[i];
        switch (attribute.Code) {
            case SrcSy:
                Src = attribute.TextValue;
                break;
            case AltSy:
                AltText = attribute.TextValue;
                break;
            case AlignSy: {
                // Matching is on the upper-cased value, so "middle" works; an unknown value leaves
                // the alignment as it was.
                const std::string value = UpperCase(attribute.TextValue);
                if (value == "TOP") Align = TImageAlign::Top;
                if (value == "MIDDLE") Align = TImageAlign::Middle;
                if (value == "LEFT") Align = TImageAlign::Left;
                if (value == "RIGHT") Align = TImageAlign::Right;
                break;
            }
            case BorderSy:
                // Only BORDER=0 sets NoBorder; any other value clears it again.
                NoBorder = attribute.NumValue == 0;
                break;
            case WidthSy:
                // A percent width is skipped, leaving SpecWidth at 0 so Measure sizes from the
                // picture; HEIGHT has no such check.
                if (attribute.TextValue.find('%') == std::string::npos)
                    SpecWidth = SizeOf(attribute);
                break;
            case HeightSy:
                SpecHeight = SizeOf(attribute);
                break;
            case TranspSy:
                // The attribute's presence alone asks for corner-colour transparency; its value is
                // not read.
                Transparency = TMaskKind::CornerColour;
                break;
            case IsmapSy:
                ServerSideMap = true;
                break;
            case UsemapSy: {
                ClientSideMap = true;
                std::string ref = UpperCase(platform::Trim(attribute.TextValue));
                // "#Map1" becomes "MAP1"; a lone "#" is kept because its size is not above 1.
                if (ref.size() > 1 && ref[0] == '#') ref.erase(0, 1);
                MapRef = ref;
                break;
            }
            case HspaceSy:
                // The absolute value is taken in 64 bits and capped at 20, so HSPACE=-7 gives 7
                // and HSPACE=50 gives 20.
                HorzGap = static_cast<std::int32_t>(
                    std::min<std::int64_t>(20, std::llabs(std::int64_t{attribute.NumValue})));
                break;
            default:
                break;
        }
    }
}

std::unique_ptr<TImageObj> TImageObj::Duplicate() const {
    // The copy is built from an empty attribute list and the listed fields are then assigned.
    // Picture and Mask are pointers, so the copy shares the bitmaps; Document, the picture size
    // and Framed are set when the copy is measured.
    auto copy = std::make_unique<TImageObj>(StartIndex, TAttributeList());
    copy->BoxHeight = BoxHeight;
    copy->BoxWidth = BoxWidth;
    copy->SpecHeight = SpecHeight;
    copy->SpecWidth = SpecWidth;
    copy->Align = Align;
    copy->NoBorder = NoBorder;
    copy->HorzGap = HorzGap;
    copy->Src = Src;
    copy->AltText = AltText;
    copy->Picture = Picture;
    copy->Mask = Mask;
    copy->ServerSideMap = ServerSideMap;
    copy->Transparency = Transparency;
    return copy;
}

bool TImageObj::SubstituteShown() const {
    // A substitute shows before measuring, when images are off, or when the fetch failed.
    return !Document || !Document->ImagesShown || Picture == &ErrorPicture();
}

void TImageObj::Measure(TSectionList& document, Canvas& canvas, const TFontObj& run) {
    Document = &document;
    const bool shown = document.ImagesShown;
    // Picture is non-null after the first measure, so the fetch happens once. A failed fetch
    // stores the error picture, so it is not retried.
    if (shown && !Picture) {
        Bitmap* mask = nullptr;
        Picture = Src ? document.FetchImage(*Src, Transparency, mask) : nullptr;
        Mask = mask;
        if (!Picture) {
            Picture = &ErrorPicture();
            Mask = nullptr;
        }
    }
    // With images off, the default picture supplies the size.
    const Bitmap& sized = shown ? *Picture : DefaultPicture();
    const std::int64_t w0 = sized.Width(), h0 = sized.Height();
    const bool substitute = SubstituteShown();
    // A substitute ignores WIDTH and HEIGHT. With both given, both are used; with one, the other
    // is scaled. For example, a 200x100 picture with WIDTH=50 gets a height of 50*100/200 = 25.
    if (substitute || (SpecWidth == 0 && SpecHeight == 0)) {
        PicWidth = static_cast<std::int32_t>(w0);
        PicHeight = static_cast<std::int32_t>(h0);
    } else if (SpecWidth > 0 && SpecHeight > 0) {
        PicWidth = SpecWidth;
        PicHeight = SpecHeight;
    } else if (SpecWidth > 0) {
        PicWidth = SpecWidth;
        PicHeight = Clamped(MulDiv64(SpecWidth, h0, w0));
    } else {
        PicHeight = SpecHeight;
        PicWidth = Clamped(MulDiv64(SpecHeight, w0, h0));
    }
    BoxWidth = PicWidth;
    BoxHeight = PicHeight;
    // The frame appears for a linked image without BORDER=0, or for a substitute with ALT text,
    // and adds 1 pixel on each side.
    Framed = (!run.Link.Url.empty() && !NoBorder) || (substitute && AltText);
    if (Framed) {
        BoxWidth = Clamped(std::int64_t{BoxWidth} + 2);
        BoxHeight = Clamped(std::int64_t{BoxHeight} + 2);
    }
    if (AltText && substitute) {
        canvas.SetFont(run.Font);
        const platform::Size alt = canvas.TextExtent(*AltText);
        // ALT text sits right of the picture: the box grows by the text width plus 4, and is at
        // least as tall as the text.
        BoxWidth = Clamped(std::int64_t{BoxWidth} + alt.Cx + 4);
        BoxHeight = std::max(BoxHeight, alt.Cy);
    }
}

void TImageObj::DrawPicture(Canvas& canvas, const Bitmap& picture, const Bitmap* mask,
                            std::int32_t x, std::int32_t y) const {
    const platform::Rect dest{x, y, Clamped(std::int64_t{x} + PicWidth),
                              Clamped(std::int64_t{y} + PicHeight)};
    // The mask is applied only when transparency was asked for and a mask was fetched.
    const bool masked = Transparency != TMaskKind::None && mask;
    try {
        if (Document->PrintMode) {
            canvas.StretchDraw(dest, picture, platform::RasterOp::Copy);
            // Transparent parts print white.
            if (masked) canvas.StretchDraw(dest, *mask, platform::RasterOp::Or);
        } else if (masked) {
            DrawTransparent(canvas, picture, *mask, x, y, PicWidth, PicHeight);
        } else {
            canvas.StretchDraw(dest, picture, platform::RasterOp::Copy);
        }
    } catch (const std::exception&) {
        // A picture that cannot be drawn leaves its place empty.
    }
}

void TImageObj::PaintImage(Canvas& canvas, std::int32_t x, const TFontObj& run,
                           std::int32_t baseline, std::int32_t textTop) {
    // Baseline and textTop are turned from document Ys into canvas Ys by subtracting the scroll.
    const std::int32_t s = Document->ScrollY;
    baseline -= s;
    textTop -= s;
    const bool shown = Document->ImagesShown && Picture;
    const Bitmap& picture = shown ? *Picture : DefaultPicture();
    canvas.Brush.Style = platform::BrushStyle::Clear;
    canvas.SetFontColor(platform::kClBlack);
    std::int64_t top = 0;
    switch (Align) {
        case TImageAlign::Middle:
            // For example, Middle with baseline 100, descent 3, cell 16 and box 20 gives a top of
            // 100+3-8-10 = 85. Bottom puts the box's bottom on the baseline.
            top = std::int64_t{baseline} + run.DescentPx - run.CellHeight / 2 - BoxHeight / 2;
            break;
        case TImageAlign::Bottom:
            top = std::int64_t{baseline} - BoxHeight;
            break;
        case TImageAlign::Top:
        case TImageAlign::Left:
        case TImageAlign::Right:
            top = textTop;
            break;
        default:
            // Any other Align returns without drawing or updating PaintX and PaintY.
            return;
    }
    const std::int32_t frame = Framed ? 1 : 0;
    // The picture starts 1 pixel inside a frame.
    const std::int32_t px = Clamped(std::int64_t{x} + frame), py = Clamped(top + frame);
    DrawPicture(canvas, picture, shown ? Mask : nullptr, px, py);
    PaintX = px;
    // The scroll is added back, so PaintY is a document Y for ImageAtPoint.
    PaintY = Clamped(std::int64_t{py} + s);
    const std::int32_t boxTop = Clamped(top);
    platform::Rect box{x, boxTop, Clamped(std::int64_t{x} + BoxWidth), Clamped(top + BoxHeight)};
    const platform::TColor colour = run.Font.Color();
    if (AltText && SubstituteShown()) {
        canvas.Pen.Color = colour;
        canvas.SetFont(run.Font);
        canvas.SetFontColor(colour);
        canvas.SetTextAlign(platform::TextAlign::Baseline);
        canvas.SetBkMode(platform::BkMode::Transparent);
        const std::int64_t lift = BoxHeight / 2 + run.DescentPx - run.CellHeight / 2;
        // The ALT text starts 2 pixels after the picture's own width, with its baseline lifted to
        // centre the text's cell in the box.
        canvas.TextOut(Clamped(std::int64_t{x} + picture.Width() + 2),
                       Clamped(top + BoxHeight - lift), *AltText);
        // A bottom-aligned box is moved down 1 pixel.
        if (Align == TImageAlign::Bottom) {
            ++box.Top;
            ++box.Bottom;
        }
        canvas.Rectangle(box);
    } else if (!run.Link.Url.empty() && Framed) {
        canvas.Pen.Color = colour;
        canvas.SetFontColor(colour);
        canvas.Rectangle(box);
    }
}

void TImageList::Duplicate(const TImageList& source) {
    // Each image is deep-copied through Duplicate and appended after any images already in the
    // list.
    for (std::size_t i = 0; i < source.Count(); ++i) Add(source[i]->Duplicate());
}

namespace {

// The first image at or after index: images are in placeholder order.
std::size_t FirstImageFrom(const TImageList& images, std::int32_t index) {
    // A lower-bound search, which needs StartIndex ascending. For example, with StartIndex 3, 7
    // and 12, index 8 gives position 2.
    std::size_t low = 0, high = images.Count();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (images[middle]->StartIndex < index)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

TImageObj* TImageList::ImageAt(std::int32_t index) const {
    const std::size_t i = FirstImageFrom(*this, index);
    // Only an image placed exactly at index counts.
    return i < Count() && (*this)[i]->StartIndex == index ? (*this)[i] : nullptr;
}

std::int32_t TImageList::NextImageDistance(std::int32_t index) const {
    const std::size_t i = FirstImageFrom(*this, index);
    // With StartIndex 3, 7 and 12, index 8 gives 12-8 = 4; past the last image, the result is
    // kNothingAhead.
    return i < Count() ? (*this)[i]->StartIndex - index : kNothingAhead;
}

std::optional<TImageHit> TImageList::ImageAtPoint(std::int32_t x, std::int32_t y) const {
    // Images are tried in list order, and the first one whose area holds the point wins.
    for (std::size_t i = 0; i < Count(); ++i) {
        const TImageObj& image = *(*this)[i];
        const std::int64_t dx = std::int64_t{x} - image.PaintX, dy = std::int64_t{y} - image.PaintY;
        // PaintX and PaintY are the picture's corner inside the frame, so the hit area is the box
        // less the 2 frame pixels.
        const std::int64_t frame = image.Framed ? 2 : 0;
        if (dx < 0 || dy < 0 || dx >= image.BoxWidth - frame || dy >= image.BoxHeight - frame)
            continue;
        TImageHit hit{static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy),
                      image.StartIndex, image.ServerSideMap};
        if (image.ClientSideMap && image.Document && image.MapRef) {
            const TFreeList<TMapItem>& maps = image.Document->Maps;
            // MapRef is already upper case and is compared exactly with each map's Name; the first
            // map that matches is used.
            for (std::size_t m = 0; m < maps.Count() && !hit.Map; ++m)
                if (maps[m]->Name == *image.MapRef) hit.Map = maps[m];
        }
        return hit;
    }
    return std::nullopt;
}
