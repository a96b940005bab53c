// Filling a paragraph: text, font runs, images, controls, clearance.
#include <algorithm>
#include <cctype>

#include "HTMLUn2/StringHelpers.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "platform/core/Numbers.h"

namespace {

// The style on a run's font; sub- and superscripts are drawn at three quarters of the size.
void ApplyStyle(TMyFont& font, const TSectionList& document, const TTextStyle& style) {
    // Style bits are added to the font's own. A script position sets the size from SizeAt12, so 12
    // becomes 9.
    font.SetStyle(font.Style() | style.Style);
    if (style.ScriptPos != TScriptPosition::Normal)
        font.SetHtmlSize(document, platform::MulDiv(font.SizeAt12, 3, 4));
}

void CopyLink(TUrlTarget& to, const TUrlTarget& from) {
    to.Url = from.Url;
    to.Target = from.Target;
}

}  // namespace

// IndentPx is level times kLevelIndent, clamped. The first run starts at index 0, so ChangeFont
// always has a last run to reuse or follow.
TSection::TSection(std::int32_t level, const TMyFont& font, const TUrlTarget* link,
                   TAlignment alignment, const TTextStyle& style)
    : ListLevel(level),
      IndentPx(Clamped(std::int64_t{level} * kLevelIndent)),
      Alignment(alignment) {
    TMyFont first(font);
    first.SetStyle(first.Style() | style.Style);
    MarkerFont.Assign(first);
    TFontObj* run = FontRuns.Add(std::make_unique<TFontObj>(first, 0));
    if (link) CopyLink(run->Link, *link);
}

// Lines, LeftAtTop and the controls stay empty, so the copy has to be laid out again before it is
// painted or hit-tested.
TSection::TSection(const TSection& source, TSectionList& document)
    : Text(source.Text),
      ListLevel(source.ListLevel),
      IndentPx(source.IndentPx),
      ItemNumber(source.ItemNumber),
      ItemKind(source.ItemKind),
      Alignment(source.Alignment),
      FOnlyFloats(source.FOnlyFloats) {
    Document = &document;
    Height = source.Height;
    CharCount = source.CharCount;
    Text.reserve(source.Text.capacity());
    FontRuns.Duplicate(source.FontRuns);
    InlineImages.Duplicate(source.InlineImages);
    MarkerFont.Assign(source.MarkerFont);
}

std::unique_ptr<TSectionBase> TSection::Duplicate(TSectionList& document) const {
    return std::unique_ptr<TSectionBase>(new TSection(*this, document));
}

std::unique_ptr<TSectionBase> TPreFormated::Duplicate(TSectionList& document) const {
    return std::make_unique<TPreFormated>(*this, document);
}

void TSection::AppendText(std::string_view s) {
    // The length test runs before appending: at 19990 characters a 50-character text still goes in
    // whole, and the next text is dropped.
    if (s.empty() || Length() > kMaxLength) return;
    // No space is added at the paragraph's start or right after a space already in Text.
    if ((Text.empty() || Text.back() == ' ') && s.front() == ' ') s.remove_prefix(1);
    // A paragraph does not start with a space after its floats either.
    else if (!Text.empty() && FOnlyFloats && s.front() == ' ')
        s.remove_prefix(1);
    if (s.empty()) return;
    // Reserves 100 characters beyond what is needed, so a series of short appends does not
    // reallocate each time.
    if (Text.size() + s.size() + 1 > Text.capacity()) Text.reserve(Text.size() + s.size() + 100);
    // Once a character is not the placeholder of a floating image, FOnlyFloats stays false and the
    // loop stops; each image is looked up at the index its character will have.
    for (std::size_t i = 0; i < s.size() && FOnlyFloats; ++i) {
        const auto index = static_cast<std::int32_t>(Text.size() + i);
        const TImageObj* image = s[i] == kImageChar ? InlineImages.ImageAt(index) : nullptr;
        FOnlyFloats = image && image->Floats();
    }
    Text.append(s);
    CharCount = Length();
}

void TPreFormated::AppendText(std::string_view s) {
    if (s.empty() || Length() > kMaxLength) return;
    Text.append(s);
    CharCount = Length();
}

void TSection::ChangeFont(const TSectionList& document, const TMyFont& newFont,
                          const TTextStyle& style) {
    // The font is complete before a run takes it, so that the run measures it once.
    TMyFont font(newFont);
    ApplyStyle(font, document, style);
    TFontObj* last = FontRuns.Last();
    if (last->StartIndex == Length()) {
        last->Font.Assign(font);  // nothing drawn in it yet: it takes the new font
    } else {
        const TUrlTarget& link = last->Link;
        last = FontRuns.Add(std::make_unique<TFontObj>(font, Length()));
        CopyLink(last->Link, link);  // a link goes on until ChangeLink ends it
    }
    // ScriptPos goes on the reused run and on a new run alike.
    last->ScriptPos = style.ScriptPos;
}

void TSection::ChangeLink(std::uint8_t code, const TSectionList& document,
                          const TUrlTarget* newLink, const TMyFont& newFont,
                          const TTextStyle& style) {
    ChangeFont(document, newFont, style);
    TUrlTarget& link = FontRuns.Last()->Link;
    // The old link that ChangeFont copied is cleared, so only HrefSy with a link starts a new one.
    link.Clear();
    if (code == HrefSy && newLink) CopyLink(link, *newLink);
}

void TSection::AddImage(const TAttributeList& attrs) {
    if (Length() > kMaxLength) return;  // its placeholder would be dropped
    // The image is listed before its placeholder is appended, so AppendText finds it at that index
    // when it checks for floats.
    InlineImages.Add(std::make_unique<TImageObj>(Length(), attrs));
    AppendText(std::string_view(&kImageChar, 1));
}

void TSection::AddControl(TFormControlObj& control) {
    // Pos is set even for a hidden or dropped control; only shown ones get a placeholder and a
    // place in Controls.
    control.Pos = Length();
    if (control.Hidden() || Length() > kMaxLength) return;
    Controls.push_back(&control);
    AppendText(std::string_view(&kControlChar, 1));
}

void TSection::ReadClear(const TAttributeList& attrs) {
    TAttribute* clear = nullptr;
    if (!attrs.Find(ClearSy, clear)) return;
    // Only the first 15 characters are compared. Any value other than left or right, all included,
    // clears both sides.
    const std::string value = LowerCase(clear->TextValue.substr(0, 15));
    ClearKind = value == "left"    ? TClearKind::Left
                : value == "right" ? TClearKind::Right
                                   : TClearKind::All;
}

TAlignment TSection::Finish() {
    if (Text.empty()) {
        // A leading space would be dropped by AppendText.
        AppendText("X");
        // X is then overwritten, so the paragraph holds exactly one space.
        Text[0] = ' ';
    }
    return Alignment;
}

void TSection::RefreshFonts() {
    // A paragraph not attached to a document has nothing to measure its fonts against.
    if (!Document) return;
    FontRuns.RefreshFonts(*Document);
    MarkerFont.ApplyDefaults(*Document, Document->BaseFontColor);
}
