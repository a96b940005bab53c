#pragma once
// The document: the top cell with the document's settings and shared resources (image cache,
// forms, image maps), and the hooks through which it reaches its viewer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Codes.h"
#include "HTMLUn2/ImageCache.h"
#include "HTMLUn2/ImageMaps.h"
#include "HTMLUn2/SelTextCount.h"
#include "Htmlsubs/Cell.h"
#include "Htmlsubs/HtmlForm.h"
#include "platform/core/Streams.h"
#include "platform/draw/Bitmap.h"
#include "platform/forms/FormWidgets.h"

// The viewer's OnBitmapRequest: a picture for SRC, and the colour that is transparent in it
// (-1 for none). The picture passes to the document's cache.
using TBitmapRequestEvent = std::function<void(
    const std::string& src, std::unique_ptr<platform::Bitmap>& bitmap, platform::TColor& color)>;
// The viewer's OnImageRequest: the encoded picture for SRC; the stream stays the handler's.
using TImageRequestEvent =
    std::function<void(const std::string& src, platform::MemoryStream*& stream)>;

class TSectionList;

// The viewer's OnScript: the language and text of a SCRIPT, with the document reading it as the
// sender. Scripts are never run here.
using TScriptEvent =
    std::function<void(TSectionList& sender, const std::string& language, std::string script)>;

class TSectionList : public TCell {
  public:
    TSectionList();
    ~TSectionList() override;

    // Settings, copied as one unit to a printing copy.
    bool ImagesShown = true;
    bool PrintMode = false;
    std::int32_t ScrollY = 0;
    bool ScrollYChanged = false;
    std::int32_t SelStart = 0;
    std::int32_t SelEnd = 0;
    std::string BaseFontName;
    std::string BaseFixedFontName;
    platform::TColor BaseFontColor = platform::kClBlack;
    platform::TColor BaseLinkColor = platform::kClBlue;
    std::uint8_t Charset = platform::kDefaultCharset;
    // The viewer: the file name a picture's SRC names (the name as written when unset), and its
    // picture events (either may be unset).
    std::function<std::string(const std::string& src)> ResolveFileName;
    TBitmapRequestEvent BitmapRequest;
    TImageRequestEvent ImageRequest;
    platform::TColor BackgroundColor = platform::kClWindow;

    // Fetched pictures; none in a printing copy, whose images carry their pictures along.
    std::unique_ptr<TStringBitmapList> ImageCache;
    std::function<void(TSectionList& sender)> BackgroundChanged;
    platform::Bitmap* BackgroundImage = nullptr;  // belongs to ImageCache
    std::optional<std::string> BackgroundImageName;
    TFreeList<ThtmlForm> Forms;
    // The viewer's panel, on which the form controls' windows are made; none in a printing copy
    // or in a document without a viewer.
    platform::FormWidgetHost* PaintPanel = nullptr;
    // Set by the viewer while it has a form-submit handler.
    TSubmitHandler SubmitHandler;
    // Where a stretch of selected text goes while the selection is counted or copied.
    SelTextCount* TextSink = nullptr;
    std::int32_t PageBreakY = 0;  // while printing: the Y at which the next page starts
    // Counts the layouts and font refreshes: what a table measured of its cells holds while it
    // stays the same.
    std::uint64_t LayoutSerial = 1;
    TFreeList<TMapItem> Maps;
    // The viewer's OnScript; unset, scripts are skipped.
    TScriptEvent ScriptHandler;
    // The viewer's anchor names, which refer to paragraphs of this document; none when unset.
    platform::StringList* NameList = nullptr;

    // The printing copy: blocks, settings and events; no background picture, forms or maps.
    std::unique_ptr<TSectionList> Duplicate() const;
    void Clear();
    void SetScrollY(std::int32_t y);
    void SetDefaults(const std::string& fontName, const std::string& fixedFontName,
                     std::int32_t fontSize, platform::TColor fontColor, platform::TColor linkColor,
                     platform::TColor background);
    void SetBackgroundColor(platform::TColor color);
    void SetBackgroundImageName(const std::string& name);
    platform::Bitmap* GetBackgroundImage();
    // The picture for src from the cache, the viewer's events or the file; its mask and kind
    // of transparency come along. Null when there is none.
    platform::Bitmap* FetchImage(const std::string& src, TMaskKind& transparency,
                                 platform::Bitmap*& mask);
    std::int32_t SelectedLength();
    std::int32_t SectionTopY(std::int32_t index) const;
    // The block at Y, its Top moved down to the top of the line at Y in a paragraph.
    TBlockAt LineTopAtY(std::int32_t y) const;
    void DrawBorder(platform::Canvas& canvas, std::int32_t left, std::int32_t top,
                    std::int32_t right, std::int32_t bottom, bool raised) const;
    // Silver on white paper or in print, else the system's highlight: the light edge of rules
    // and borders.
    platform::TColor LightEdgeColor() const;
    // Whether a block or line whose bottom, relative to the band, is at bottom lies wholly
    // above the band. In print the page's top is exact: what lies above belongs to the page
    // before, and drawn again (if hidden by the clip) it would be in a PDF's text twice.
    bool LiesAbove(std::int64_t bottom, const platform::Rect& clipRect) const {
        return PrintMode ? bottom <= clipRect.Top : bottom < clipRect.Top;
    }
    // A block leaves the document: no name may refer to it or to what it holds any more.
    void ForgetNamesIn(const TSectionBase& block);

    TBlockSize Arrange(platform::Canvas& canvas, const TLayoutBox& box,
                       std::int32_t firstChar) override;
    std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                       std::int32_t clipWidth, std::int32_t x, std::int32_t y) override;
};
