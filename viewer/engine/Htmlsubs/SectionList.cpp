/*
 * The document root is a cell that is also its own document, holding settings, the picture cache,
 * forms, image maps and the background picture. Arrange counts the layout and sizes every form's
 * controls before the cell lays out its blocks. SetScrollY marks every control as not shown, and
 * the next Paint hides each control that the paint did not place. SelectedLength counts selected
 * text by pointing TextSink at a counter while the selection is collected. Duplicate builds the
 * printing copy, giving it settings and events before the blocks.
 */
#include "Htmlsubs/SectionList.h"

#include <algorithm>

#include "Htmlsubs/Section.h"
#include "platform/core/ScopeExit.h"

using platform::Canvas;
using platform::TColor;

namespace {

// Both font face names are cut to at most this many characters in SetDefaults.
constexpr std::size_t kMaxFaceLength = 33;

}  // namespace

TSectionList::TSectionList() : TCell(nullptr), ImageCache(std::make_unique<TStringBitmapList>()) {
    // Blocks reach the document's settings through Document, which here is the list itself.
    Document = this;
    ImageCache->SetSorted(true);
}

TSectionList::~TSectionList() { Clear(); }

std::unique_ptr<TSectionList> TSectionList::Duplicate() const {
    auto copy = std::make_unique<TSectionList>();
    copy->ImageCache.reset();  // a copy never fetches: its images carry their pictures
    copy->ImagesShown = ImagesShown;
    copy->PrintMode = PrintMode;
    copy->ScrollY = ScrollY;
    copy->ScrollYChanged = ScrollYChanged;
    copy->SelStart = SelStart;
    copy->SelEnd = SelEnd;
    copy->BaseFontName = BaseFontName;
    copy->BaseFixedFontName = BaseFixedFontName;
    copy->BaseFontColor = BaseFontColor;
    copy->BaseLinkColor = BaseLinkColor;
    copy->Charset = Charset;
    copy->ResolveFileName = ResolveFileName;
    copy->BitmapRequest = BitmapRequest;
    copy->ImageRequest = ImageRequest;
    copy->BackgroundColor = BackgroundColor;
    copy->TCell::Duplicate(*copy, *this);
    return copy;
}

void TSectionList::Clear() {
    // The background picture belongs to the cache, so only the pointer is dropped. Its name goes
    // too, so nothing is fetched again.
    BackgroundImage = nullptr;
    BackgroundImageName.reset();
    Forms.Clear();
    SelStart = SelEnd = 0;
    Maps.Clear();
    TCell::Clear();
}

void TSectionList::SetScrollY(std::int32_t y) {
    // Unchanged positions do nothing, so ScrollYChanged is set only by a real scroll.
    if (y == ScrollY) return;
    ScrollY = y;
    ScrollYChanged = true;
    // Every control is marked unshown. Paint then hides each one that the next paint does not mark
    // shown.
    for (std::size_t f = 0; f < Forms.Count(); ++f)
        for (std::size_t c = 0; c < Forms[f]->ControlList.Count(); ++c)
            Forms[f]->ControlList[c]->Shown = false;
}

void TSectionList::SetDefaults(const std::string& fontName, const std::string& fixedFontName,
                               std::int32_t fontSize, TColor fontColor, TColor linkColor,
                               TColor background) {
    BaseFontName = fontName.substr(0, kMaxFaceLength);
    BaseFixedFontName = fixedFontName.substr(0, kMaxFaceLength);
    BaseFontSize = fontSize;
    BaseFontColor = fontColor;
    BaseLinkColor = linkColor;
    SetBackgroundColor(background);
    // Fonts are refreshed after the new names and size are stored.
    RefreshFonts();
}

void TSectionList::SetBackgroundColor(TColor color) {
    BackgroundColor = color;
    if (BackgroundChanged) BackgroundChanged(*this);
}

void TSectionList::SetBackgroundImageName(const std::string& name) {
    // Forgetting the picture makes the next GetBackgroundImage fetch it by the new name.
    BackgroundImage = nullptr;
    BackgroundImageName = name;
}

platform::Bitmap* TSectionList::GetBackgroundImage() {
    // The fetch happens lazily and only while images are shown. The mask and transparency are not
    // used for a background.
    if (ImagesShown && BackgroundImageName && !BackgroundImage) {
        TMaskKind transparency = TMaskKind::None;
        platform::Bitmap* mask = nullptr;
        BackgroundImage = FetchImage(*BackgroundImageName, transparency, mask);
        BackgroundImageName.reset();  // a failed fetch is not tried again
    }
    return BackgroundImage;
}

std::int32_t TSectionList::SelectedLength() {
    // An empty or inverted selection has length 0.
    if (SelEnd <= SelStart) return 0;
    SelTextCount sink;
    TextSink = &sink;
    // TextSink is detached on every exit, so it never points at the local counter after return.
    const platform::ScopeExit detach([this] { TextSink = nullptr; });
    CollectSelectedText();
    return sink.Terminate();
}

std::int32_t TSectionList::SectionTopY(std::int32_t index) const {
    // This sums the heights of blocks 0 to index−1, but never includes the last block. Example:
    // heights 10, 20 and 30 with index 2 give 30, and any index from 2 up also gives 30. An index
    // of 1 or less gives 0.
    const std::int64_t n =
        std::min<std::int64_t>(std::int64_t{index} - 1, static_cast<std::int64_t>(Count()) - 2);
    if (n < 0) return 0;
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i <= n; ++i) sum += (*this)[static_cast<std::size_t>(i)]->Height;
    return Clamped(sum);
}

TBlockAt TSectionList::LineTopAtY(std::int32_t y) const {
    TBlockAt at = SectionAtY(y);
    if (const auto* paragraph = dynamic_cast<const TSection*>(at.Block)) {
        std::int64_t sum = 0;
        for (const LineRec& line : paragraph->Lines) {
            // Lines ending at or above y are skipped. Example: lines of 20 and 20 with y 25 below
            // the top move Top down by 20.
            if (sum + line.FullHeight > std::int64_t{y} - at.Top) break;
            sum += line.FullHeight;
        }
        at.Top = Clamped(at.Top + sum);
    }
    return at;
}

TColor TSectionList::LightEdgeColor() const {
    const bool whitePaper = platform::ColorToRGB(BackgroundColor) == platform::kClWhite &&
                            (!ImagesShown || !BackgroundImage);
    return PrintMode || whitePaper ? platform::kClSilver : platform::kClBtnHighlight;
}

void TSectionList::ForgetNamesIn(const TSectionBase& block) {
    if (!NameList) return;
    // The loop walks backwards, so Delete does not shift names that are not yet checked.
    for (int i = NameList->Count() - 1; i >= 0; --i)
        if (block.Holds(NameList->Objects(i))) NameList->Delete(i);
}

void TSectionList::DrawBorder(Canvas& canvas, std::int32_t left, std::int32_t top,
                              std::int32_t right, std::int32_t bottom, bool raised) const {
    const TColor light = LightEdgeColor(), dark = platform::kClBtnShadow;
    // The top and left edges take one colour and the bottom and right edges the other. Raised puts
    // the light colour on top. The pen keeps the last colour afterwards.
    canvas.Pen.Color = raised ? light : dark;
    canvas.MoveTo(left, bottom);
    canvas.LineTo(left, top);
    canvas.LineTo(right, top);
    canvas.Pen.Color = raised ? dark : light;
    canvas.LineTo(right, bottom);
    canvas.LineTo(left, bottom);
}

TBlockSize TSectionList::Arrange(Canvas& canvas, const TLayoutBox& box, std::int32_t firstChar) {
    // A new serial tells tables that what they measured of their cells no longer holds.
    ++LayoutSerial;
    // Controls are sized before the blocks are laid out, which read their widths.
    for (std::size_t i = 0; i < Forms.Count(); ++i) Forms[i]->SetSizes(canvas);
    return TCell::Arrange(canvas, box, firstChar);
}

std::int32_t TSectionList::Paint(Canvas& canvas, const platform::Rect& clipRect,
                                 std::int32_t clipWidth, std::int32_t x, std::int32_t y) {
    // The page break is set before painting, so blocks can read it during the paint.
    PageBreakY = clipRect.Bottom;
    const std::int32_t bottom = TCell::Paint(canvas, clipRect, clipWidth, x, y);
    if (ScrollYChanged) {
        // Controls scrolled out of sight: those not placed by this paint.
        for (std::size_t f = 0; f < Forms.Count(); ++f)
            for (std::size_t c = 0; c < Forms[f]->ControlList.Count(); ++c) {
                TFormControlObj& control = *Forms[f]->ControlList[c];
                // Controls already hidden are left alone.
                if (!control.Shown && !control.Hidden()) control.Hide();
            }
        ScrollYChanged = false;
    }
    return bottom;
}
