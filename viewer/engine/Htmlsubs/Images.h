#pragma once
// Images in text: an IMG at its #4 placeholder, inline (TOP, MIDDLE, BOTTOM: room on its line
// like a big character) or floating (LEFT, RIGHT: at the margin with the text beside it).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Codes.h"
#include "HTMLUn2/Attributes.h"
#include "HTMLUn2/FreeList.h"
#include "HTMLUn2/ImageMaps.h"
#include "Htmlsubs/FloatingObject.h"
#include "Htmlsubs/Fonts.h"
#include "platform/draw/Bitmap.h"
#include "platform/draw/Canvas.h"

class TSectionList;

class TImageObj : public TFloatingObj {
  public:
    // Align, BoxWidth, BoxHeight, HorzGap and FloatX come from TFloatingObj.
    TImageObj(std::int32_t startIndex, const TAttributeList& attrs);
    std::unique_ptr<TImageObj> Duplicate() const;

    std::int32_t StartIndex;
    std::int32_t SpecHeight = 0;  // HEIGHT, 0 when absent
    std::int32_t SpecWidth = 0;   // WIDTH in pixels, 0 when absent or in percent
    std::int32_t PicHeight = 0;   // size at which the picture is drawn
    std::int32_t PicWidth = 0;
    std::optional<std::string> Src;
    std::optional<std::string> AltText;
    bool NoBorder = false;                      // BORDER=0
    const platform::Bitmap* Picture = nullptr;  // the cache's, or the error picture
    const platform::Bitmap* Mask = nullptr;
    TSectionList* Document = nullptr;  // set when measured
    TMaskKind Transparency = TMaskKind::None;
    bool ServerSideMap = false;  // ISMAP
    bool ClientSideMap = false;  // USEMAP
    bool Framed = false;         // a 1-pixel frame around the picture
    std::int32_t PaintX = 0;     // the picture's top left when last painted (document Y)
    std::int32_t PaintY = 0;
    std::optional<std::string> MapRef;  // USEMAP, upper case, without "#"

    bool Floats() const { return Align == TImageAlign::Left || Align == TImageAlign::Right; }
    // Fetches the picture once and sizes the box for the run in effect at the image.
    void Measure(TSectionList& document, platform::Canvas& canvas, const TFontObj& run);
    // Baseline and textTop are document Ys; x is on the canvas.
    void PaintImage(platform::Canvas& canvas, std::int32_t x, const TFontObj& run,
                    std::int32_t baseline, std::int32_t textTop);

  private:
    bool SubstituteShown() const;
    void DrawPicture(platform::Canvas& canvas, const platform::Bitmap& picture,
                     const platform::Bitmap* mask, std::int32_t x, std::int32_t y) const;
};

// An image under a point: the point inside its picture, the image's placeholder index, whether
// it is a server-side map, and the client-side map it names, if the document has it.
struct TImageHit {
    std::int32_t XIn = 0;
    std::int32_t YIn = 0;
    std::int32_t StartIndex = 0;
    bool IsMap = false;
    const TMapItem* Map = nullptr;
};

// The distance to the next image or control when there is none.
constexpr std::int32_t kNothingAhead = 9999;

// A paragraph's images by placeholder index, increasing.
class TImageList : public TFreeList<TImageObj> {
  public:
    void Duplicate(const TImageList& source);
    TImageObj* ImageAt(std::int32_t index) const;
    // StartIndex - index of the first image at or after index, or kNothingAhead.
    std::int32_t NextImageDistance(std::int32_t index) const;
    // The image whose picture lies under the document point; none when there is none.
    std::optional<TImageHit> ImageAtPoint(std::int32_t x, std::int32_t y) const;
};
