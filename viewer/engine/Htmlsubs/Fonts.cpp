/*
 * Keeps each font run's metrics in step with its font, and finds runs by character index. A
 * TMyFont keeps its size at base 12, so SetHtmlSize and ApplyDefaults rescale it to the document's
 * base size. Each TFontObj owns a copy of its font and rereads the screen metrics whenever that
 * copy changes. Runs are ordered by start, so lookups binary-search the starts.
 */
#include "Htmlsubs/Fonts.h"

#include "Htmlsubs/SectionList.h"
#include "platform/core/Numbers.h"
#include "platform/draw/ScreenCanvas.h"

std::int32_t ScaledPointSize(std::int32_t baseFontSize, std::int32_t sizeAt12) {
    // Base 10 with 24 at base 12 gives 20 points.
    return platform::MulDiv(baseFontSize, sizeAt12, 12);
}

void TMyFont::Assign(const platform::Font& source) {
    if (const auto* mine = dynamic_cast<const TMyFont*>(&source)) {
        SizeAt12 = mine->SizeAt12;
        FixedPitch = mine->FixedPitch;
    }
    platform::Font::Assign(source);
}

void TMyFont::Assign(const TMyFont& source) {
    SizeAt12 = source.SizeAt12;
    FixedPitch = source.FixedPitch;
    platform::Font::Assign(source);
}

void TMyFont::SetHtmlSize(const TSectionList& document, std::int32_t sizeAt12) {
    SizeAt12 = sizeAt12;
    SetSize(ScaledPointSize(document.BaseFontSize, sizeAt12));
}

void TMyFont::ApplyDefaults(const TSectionList& document, platform::TColor color) {
    SetName(FixedPitch ? document.BaseFixedFontName : document.BaseFontName);
    SetCharset(document.Charset);
    SetSize(ScaledPointSize(document.BaseFontSize, SizeAt12));
    SetColor(color | platform::kPaletteRelative);
}

TFontObj::TFontObj(const TMyFont& font, std::int32_t startIndex)
    : StartIndex(startIndex), Font(font) {
    // Copying is deleted, so the captured this always names the run owning the font.
    Font.OnChange = [this] { ReadMetrics(); };
    ReadMetrics();
}

std::unique_ptr<TFontObj> TFontObj::Duplicate() const {
    auto copy = std::make_unique<TFontObj>(Font, StartIndex);
    copy->ScriptPos = ScriptPos;
    copy->Link.Url = Link.Url;
    copy->Link.Target = Link.Target;
    return copy;
}

void TFontObj::ReadMetrics() {
    const platform::TextMetric metric = platform::ScreenCanvas().MetricsOf(Font);
    // A height of 16 with external leading 2 gives a line height of 18.
    LineHeight = metric.TmHeight + metric.TmExternalLeading;
    CellHeight = metric.TmHeight;
    DescentPx = metric.TmDescent;
    OverhangPx = metric.TmOverhang;
}

void TFontObj::RefreshFont(const TSectionList& document) {
    Font.ApplyDefaults(document,
                       Link.Url.empty() ? document.BaseFontColor : document.BaseLinkColor);
}

std::int32_t TFontObj::ScriptOffset() const {
    switch (ScriptPos) {
        case TScriptPosition::Superscript:
            // A 15-pixel line lifts superscript by 5; a descent of 4 drops subscript by 3.
            return -(LineHeight / 3);
        case TScriptPosition::Subscript:
            return DescentPx / 2 + 1;
        case TScriptPosition::Normal:
            break;
    }
    return 0;
}

void TFontList::Duplicate(const TFontList& source) {
    for (std::size_t i = 0; i < source.Count(); ++i) Add(source[i]->Duplicate());
}

void TFontList::RefreshFonts(const TSectionList& document) {
    for (std::size_t i = 0; i < Count(); ++i) (*this)[i]->RefreshFont(document);
}

namespace {

// The first run starting at or after index (Count() when none): runs are in order of their
// starts, so a binary search finds it, however many runs a paragraph has.
std::size_t FirstStartingAtOrAfter(const TFontList& runs, std::int32_t index) {
    std::size_t low = 0, high = runs.Count();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (runs[middle]->StartIndex < index)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

}  // namespace

std::size_t TFontList::RunIndexAt(std::int32_t index) const {
    std::size_t i = FirstStartingAtOrAfter(*this, index);
    // Starts 0, 5, 9: index 7 finds the run at 9 and steps back to 5; index 5 stays at 5; index 20
    // finds none and steps back to 9.
    if (i == Count() || ((*this)[i]->StartIndex > index && i > 0)) --i;
    return i;
}

TFontObj* TFontList::FontObjAt(std::int32_t index) const { return (*this)[RunIndexAt(index)]; }

std::int32_t TFontList::RunLength(std::int32_t index, std::int32_t textLength) const {
    std::size_t i = FirstStartingAtOrAfter(*this, index);
    // Starts 0, 5, 9 with text length 12: index 5 steps past its own run and gives 4; index 7
    // gives 2; index 10 gives 2, to the end of the text.
    if (i < Count() && (*this)[i]->StartIndex == index) ++i;
    if (i >= Count()) return textLength - index;
    return (*this)[i]->StartIndex - index;
}
