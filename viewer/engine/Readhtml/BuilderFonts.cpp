// The builder's font stack: the base font at the bottom, at most 25 fonts, the top one current.
#include <algorithm>

#include "Readhtml/BuildContext.h"
#include "Readhtml/Tokenizer.h"
#include "Readhtml/Vocabulary.h"

// The stack is never empty because PopFont keeps the base font, so back() always has a font to
// return.
TMyFont& TopFont() { return *Build().FontStack.back(); }

// The new top starts as a copy of the current font, so later changes apply to the new level only.
// When the stack is full, nothing is pushed, false is returned, and the current font stays on top.
bool PushFont() {
    TBuildContext& build = Build();
    if (build.FontStack.size() >= kMaxFonts) return false;
    auto font = std::make_unique<TMyFont>();
    font->Assign(TopFont());
    build.FontStack.push_back(std::move(font));
    return true;
}

// The base font is never popped: an end tag without its start tag pops what another pushed.
void PopFont() {
    TBuildContext& build = Build();
    if (build.FontStack.size() > 1) build.FontStack.pop_back();
}

// With no open paragraph nothing is recorded here, and the next paragraph takes TopFont and the
// style when it is made.
void NoteFont() {
    TBuildContext& build = Build();
    if (build.CurrentSection)
        build.CurrentSection->ChangeFont(*build.Document, TopFont(), build.Style);
}

// Styles are flags, not counters: the first end tag clears them.
void SetStyle(platform::FontStyles style, bool on) {
    platform::FontStyles& current = Build().Style.Style;
    // For example, with Bold|Italic current, SetStyle(fsItalic, false) leaves Bold.
    current = on ? current | style : current & ~style;
    NoteFont();
}

// True when sym is a start or end tag of B/STRONG, I/EM/CITE/VAR, U or STRIKE/S and has been
// applied; false leaves sym to the caller. Tags in a group share one flag, so /STRONG also clears
// bold set by B.
bool StyleTag(THtmlSymbol sym) {
    switch (sym) {
        case BSy:
        case StrongSy:
            SetStyle(platform::fsBold, true);
            return true;
        case BEndSy:
        case StrongEndSy:
            SetStyle(platform::fsBold, false);
            return true;
        case ISy:
        case EmSy:
        case CiteSy:
        case VarSy:
            SetStyle(platform::fsItalic, true);
            return true;
        case IEndSy:
        case EmEndSy:
        case CiteEndSy:
        case VarEndSy:
            SetStyle(platform::fsItalic, false);
            return true;
        case USy:
            SetStyle(platform::fsUnderline, true);
            return true;
        case UEndSy:
            SetStyle(platform::fsUnderline, false);
            return true;
        case StrikeSy:
        case SSy:
            SetStyle(platform::fsStrikeOut, true);
            return true;
        case StrikeEndSy:
        case SEndSy:
            SetStyle(platform::fsStrikeOut, false);
            return true;
        default:
            return false;
    }
}

// With onlyWhenPushed false, a full stack has its top font changed in place instead of a new one.
void PushFixedFont(bool onlyWhenPushed) {
    if (!PushFont() && onlyWhenPushed) return;
    TMyFont& font = TopFont();
    font.SetName(Build().Document->BaseFixedFontName);
    font.SetHtmlSize(*Build().Document, 10);
    font.FixedPitch = true;
}

bool FontTag(THtmlSymbol sym, const std::array<std::int32_t, 8>& sizes) {
    TBuildContext& build = Build();
    std::optional<int> size;
    std::optional<platform::TColor> colour;
    std::optional<std::string> face;
    const TAttributeList& attributes = Attributes();
    for (std::size_t i = 0; i < attributes.Count(); ++i) {
        const TAttribute& attribute = *attributes[i];
        if (attribute.Code == SizeSy) {
            std::int64_t n = attribute.NumValue;
            const std::string& text = attribute.TextValue;
            // A signed SIZE of at least two characters is relative to BaseHtmlSize. With a base of
            // 3, "+2" gives 5 if NumValue holds the signed number 2; a lone "+" stays absolute.
            if (text.size() >= 2 && (text[0] == '+' || text[0] == '-')) n += build.BaseHtmlSize;
            // The result is clamped to 1..7, so SIZE=9 gives 7 and picks sizes[7]; sizes[0] is
            // never used.
            size = static_cast<int>(std::clamp<std::int64_t>(n, 1, 7));
            // BASEFONT updates the base size even where the check below leaves the font unchanged.
            if (sym == BasefontSy) build.BaseHtmlSize = *size;
        } else if (attribute.Code == ColorSy && sym == FontSy) {
            platform::TColor value = 0;
            if (ParseColor(attribute.TextValue, value)) colour = value;
        } else if (attribute.Code == FaceSy && sym == FontSy && !attribute.TextValue.empty()) {
            face = attribute.TextValue.substr(0, 50);
        }
    }
    // BASEFONT changes the font only before the document's first block.
    if (sym == BasefontSy &&
        (build.CurrentCell->Count() > 0 || build.CurrentCell != build.Document))
        return false;
    // The push comes before the attribute check, so a FONT with no usable attribute still pushes
    // and its /FONT pops that level. It returns false because the copy equals the current font.
    if (!PushFont()) return false;
    if (!size && !colour && !face) return false;
    TMyFont& font = TopFont();
    if (colour) font.SetColor(*colour);
    if (size) font.SetHtmlSize(*build.Document, sizes[static_cast<std::size_t>(*size)]);
    if (face) font.SetName(*face);
    return true;
}

bool BigSmall(THtmlSymbol sym) {
    // The current size is looked up from index 1. For example, at index 3 BIG moves to 4. BIG at
    // 7, SMALL at 1, or a size not in the table pushes nothing.
    const auto found = std::find(kFontSizes.begin() + 1, kFontSizes.end(), TopFont().SizeAt12);
    if (found == kFontSizes.end()) return false;
    const auto index = found - kFontSizes.begin();
    std::ptrdiff_t next = 0;
    if (sym == BigSy && index <= 6)
        next = index + 1;
    else if (sym == SmallSy && index >= 2)
        next = index - 1;
    else
        return false;
    if (!PushFont()) return false;
    TopFont().SetHtmlSize(*Build().Document, kFontSizes[static_cast<std::size_t>(next)]);
    return true;
}

// The font is a copy and is not pushed. Levels 1 to 6 are bold with 24, 18, 15, 12, 10 or 8 (H2
// gives 18); any other level gets 12 without bold.
std::unique_ptr<TMyFont> HeadingFont(int level) {
    static constexpr std::int32_t kHeadingSizes[] = {12, 24, 18, 15, 12, 10, 8};
    auto font = std::make_unique<TMyFont>();
    font->Assign(TopFont());
    const bool numbered = level >= 1 && level <= 6;
    if (numbered) font->SetStyle(font->Style() | platform::fsBold);
    font->SetHtmlSize(*Build().Document, kHeadingSizes[numbered ? level : 0]);
    return font;
}
