// Pre-formatted text and plain-text documents: read character by character, one block a line.
#include "Readhtml/BuildContext.h"
#include "Readhtml/Tokenizer.h"

namespace {

constexpr char kCR = 13;
constexpr std::size_t kMaxPending = 200;
constexpr std::size_t kTabStop = 8;

// The text gathered since the last hand-over goes to the current line.
void Flush(std::string& pending) {
    TBuildContext& build = Build();
    if (build.CurrentSection) build.CurrentSection->AppendText(pending);
    pending.clear();
}

void NewLine(std::int32_t level, std::string& pending) {
    Flush(pending);
    CloseSection();
    Build().CurrentSection =
        MakeParagraph<TPreFormated>(level, TopFont(), OpenLink(), TAlignment::Left);
}

// A tab advances to the next multiple of eight columns from the line's start, as in every
// browser and terminal: the spaces that take it there.
std::string TabSpaces(const std::string& pending) {
    const TSection* line = Build().CurrentSection.get();
    const std::size_t column = (line ? line->Text.size() : 0) + pending.size();
    return std::string(kTabStop - column % kTabStop, ' ');
}

// A tag met in PRE; true when it ends the PRE.
bool HandlePreTag(std::int32_t level, std::string& pending) {
    TBuildContext& build = Build();
    const THtmlSymbol sym = Sym();
    if (sym == PreEndSy) return true;
    // What came before the tag goes to the line first: the tag may change the font.
    Flush(pending);
    if (StyleTag(sym)) return false;
    switch (sym) {
        case PSy:
        case BrSy:
            NewLine(level, pending);
            if (Ch() == kCR) NextChar();  // a BR at the end of a line makes one break
            break;
        case ImgSy:
            build.CurrentSection->AddImage(Attributes());
            break;
        case ASy:
            ReadLinkAttributes(level, false);
            break;
        case AEndSy:
            EndLink();
            break;
        case FontSy:
        case BasefontSy:
            if (FontTag(Sym(), kFixedFontSizes)) NoteFont();
            break;
        case FontEndSy:
            PopFont();
            NoteFont();
            break;
        case InputSy:
        case SelectSy:
        case TextareaSy:
            // Option texts have their white space collapsed here too.
            SetPreformatted(false);
            AddFormControl();
            SetPreformatted(true);
            break;
        case FormSy:
        case FormEndSy:
            HandleFormTag();
            break;
        default:
            break;  // headings, lists, tables and the like mean nothing in PRE
    }
    return false;
}

// Characters up to the end (or /PRE when tags count), a block a line.
void ReadLines(std::int32_t level, bool markup) {
    std::string pending;
    for (;;) {
        const char c = Ch();
        if (c == kEndOfText) break;
        if (c == kCR) {
            NewLine(level, pending);
            NextChar();
        } else if (markup && c == '&') {
            NextSymbol();
            pending += SymText();
        } else if (markup && c == '<') {
            NextSymbol();
            if (HandlePreTag(level, pending)) break;
        } else {
            if (ChIsTab())
                pending += TabSpaces(pending);
            else
                pending += c;
            if (pending.size() > kMaxPending) Flush(pending);
            NextChar();
        }
    }
    Flush(pending);
    CloseSection();
    PopFont();
}

}  // namespace

void ParsePre(std::int32_t level) {
    TBuildContext& build = Build();
    CloseSection();
    PushFixedFont(false);
    std::string none;
    NewLine(level, none);
    SetPreformatted(true);
    ReadLines(level, true);
    SetPreformatted(false);
    (void)build;
    NextSymbol();
}

void ParsePlainText() {
    CloseSection();
    PushFixedFont(false);
    std::string none;
    NewLine(0, none);
    SetPreformatted(true);
    ReadLines(0, false);
    SetPreformatted(false);
    NextSymbol();
}
