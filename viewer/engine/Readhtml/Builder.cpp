/*
 * Builds a document's paragraphs and blocks from HTML or plain text. Each public Parse entry picks
 * a source and runs RunParse. RunParse resets the single shared build state in BeginParse, then
 * ends in EndParse on every path, so the open paragraph always reaches its cell. ParseBlocks is
 * the block loop: each symbol goes first to the title, body, HR and BASE handlers, then to the
 * list reader, then to HandleElement. Text gathers in CurrentSection until a block-level tag
 * closes it into CurrentCell. The file parsers swallow EParseError, while the buffer, string and
 * stream parsers let it reach their caller.
 */
#include "Readhtml/Builder.h"

#include <algorithm>
#include <cctype>

#include "HTMLUn2/StringHelpers.h"
#include "Readhtml/BuildContext.h"
#include "Readhtml/Tokenizer.h"
#include "Readhtml/Vocabulary.h"

namespace {

// The match ignores case. Any other value gives nullopt, and callers then keep the current
// alignment.
std::optional<TAlignment> AlignmentNamed(const std::string& text) {
    const std::string value = LowerCase(text);
    if (value == "left") return TAlignment::Left;
    if (value == "center") return TAlignment::Centre;
    if (value == "right") return TAlignment::Right;
    return std::nullopt;
}

// The base font must be on the stack before the first paragraph is made, because MakeParagraph
// takes TopFont.
void BeginParse(TSectionList& document, platform::StringList& nameList,
                TAttributeList& attributes) {
    TBuildContext& build = Build();
    build.Document = &document;
    build.NameList = &nameList;
    build.CurrentCell = &document;
    document.NameList = &nameList;
    build.FontStack.clear();
    auto base = std::make_unique<TMyFont>();
    base->SetName(document.BaseFontName);
    base->SetColor(document.BaseFontColor);
    base->SetHtmlSize(document, 12);
    base->SetCharset(document.Charset);
    build.FontStack.push_back(std::move(base));
    build.CurrentLink.Clear();
    build.InLink = false;
    build.BaseHtmlSize = 3;
    build.DocumentTitle.clear();
    build.DocumentBase.clear();
    build.CurrentAlignment = TAlignment::Left;
    build.Style = TTextStyle{};
    build.CurrentForm = nullptr;
    build.Nesting = 0;
    // A paragraph exists from the start, so text before BODY has somewhere to go. ReadBody may
    // drop it.
    build.CurrentSection = MakeParagraph<TSection>(0, TopFont(), nullptr, TAlignment::Left);
    // The attribute list belongs to RunParse's frame, and EndParse detaches it before that frame
    // ends.
    SetAttributeList(&attributes);
    SetPreformatted(false);
}

// Also on the way out of an exception: every open block reaches its cell.
void EndParse() {
    TBuildContext& build = Build();
    SetAttributeList(nullptr);
    SetPreformatted(false);
    // The open paragraph is handed to the current cell before the font stack and link are cleared.
    if (build.CurrentSection) CloseSection();
    build.FontStack.clear();
    build.CurrentLink.Clear();
    EndSource();
}

// Runs a parse over a source already set up, EndParse whatever happens.
template <class Read>
void RunParse(TSectionList& document, platform::StringList& nameList, Read read) {
    TAttributeList attributes;
    BeginParse(document, nameList, attributes);
    // On failure EndParse runs and the error is rethrown, so it runs exactly once on either path.
    try {
        read();
    } catch (...) {
        EndParse();
        throw;
    }
    EndParse();
}

void ParseHtml() {
    // One character and one symbol are read ahead, because ParseBlocks starts from a current
    // symbol. With an empty stop set, only the end of the text or /BODY ends it.
    NextChar();
    NextSymbol();
    ParseBlocks({});
}

void ParseText() {
    NextChar();
    // Plain text is read from characters, with no symbol read first.
    ParsePlainText();
}

void ReadTitle() {
    TBuildContext& build = Build();
    build.DocumentTitle.clear();
    NextSymbol();
    // Consecutive text runs are joined. The symbol that ends them is left current for the block
    // loop.
    while (Sym() == TextRun) {
        build.DocumentTitle += SymText();
        NextSymbol();
    }
}

void ReadBase() {
    TBuildContext& build = Build();
    const TAttributeList& attributes = Attributes();
    for (std::size_t i = 0; i < attributes.Count(); ++i) {
        // When HREF or TARGET appears more than once, the last one wins.
        if (attributes[i]->Code == HrefSy) build.DocumentBase = attributes[i]->TextValue;
        if (attributes[i]->Code == TargetSy) build.DocumentBaseTarget = attributes[i]->TextValue;
    }
    NextSymbol();
}

// Colours of the page, its text and links, and its background picture: only before the first
// block. Text read before BODY is dropped with the paragraph that holds it; its anchors move on.
void ReadBody() {
    TBuildContext& build = Build();
    // BODY only takes effect while the cell has no section yet. Later, it is just read past.
    if (build.CurrentCell->Count() == 0) {
        const TSection* dropped = build.CurrentSection.get();
        TSectionList& document = *build.Document;
        const TAttributeList& attributes = Attributes();
        for (std::size_t i = 0; i < attributes.Count(); ++i) {
            const TAttribute& attribute = *attributes[i];
            platform::TColor colour = 0;
            const bool isColour = ParseColor(attribute.TextValue, colour);
            // The palette-relative flag is added even to a colour that failed to parse, but only
            // parsed colours are used below.
            colour |= platform::kPaletteRelative;
            if (attribute.Code == TextSy && isColour) {
                // The top font takes the text colour too, so text read after BODY shows it.
                TopFont().SetColor(colour);
                document.BaseFontColor = colour;
            } else if (attribute.Code == LinkSy && isColour) {
                document.BaseLinkColor = colour;
            } else if (attribute.Code == BgcolorSy && isColour) {
                document.SetBackgroundColor(colour);
            } else if (attribute.Code == BackgroundSy) {
                document.SetBackgroundImageName(attribute.TextValue);
            }
        }
        auto body =
            MakeParagraph<TSection>(0, *build.FontStack.front(), nullptr, build.CurrentAlignment);
        // Anchors that named the dropped paragraph are moved to the new one before the old
        // paragraph is destroyed by the assignment below.
        if (dropped) build.NameList->ReplaceObject(dropped, body.get());
        build.CurrentSection = std::move(body);
    }
    NextSymbol();
}

// CENTER and DIV: a block loop of their own with their alignment.
void ParseAlignmentBlock(std::int32_t level) {
    TBuildContext& build = Build();
    const THtmlSymbol sym = Sym();
    CloseSection();
    // DIV without a valid ALIGN keeps the enclosing alignment. The saved value is restored once
    // the block ends.
    const TAlignment saved = build.CurrentAlignment;
    if (sym == CenterSy) {
        build.CurrentAlignment = TAlignment::Centre;
    } else {
        TAttribute* align = nullptr;
        if (Attributes().Find(AlignSy, align))
            build.CurrentAlignment = AlignmentNamed(align->TextValue).value_or(saved);
    }
    NewSection(level, build.CurrentAlignment);
    NextSymbol();
    // The depth count lets HandleElement refuse CENTER and DIV past kMaxNesting.
    ++build.Nesting;
    // The only stop symbol is the matching end tag. ParseBlocks leaves it current, and the
    // NextSymbol below reads past it.
    ParseBlocks({sym == CenterSy ? CenterEndSy : DivEndSy});
    --build.Nesting;
    CloseSection();
    build.CurrentAlignment = saved;
    NewSection(level, saved);
    NextSymbol();
}

void HandleParagraph(std::int32_t level) {
    TBuildContext& build = Build();
    CloseSection();
    // A paragraph space block is placed between the closed paragraph and the next one.
    build.CurrentCell->AddSection(std::make_unique<TParagraphSpace>());
    SkipWhiteSpace();
    TAlignment alignment = ParagraphAlignment();
    NextSymbol();
    // A run of P and /P tags collapses into one space. The last tag's alignment wins, and /P gives
    // the current alignment.
    while (Sym() == PSy || Sym() == PEndSy) {
        alignment = ParagraphAlignment();
        SkipWhiteSpace();
        NextSymbol();
    }
    NewSection(level, alignment);
}

void HandleBreak(std::int32_t level) {
    TBuildContext& build = Build();
    // The line after the break keeps the alignment that Finish reports for the paragraph being
    // closed.
    const TAlignment alignment =
        build.CurrentSection ? build.CurrentSection->Finish() : build.CurrentAlignment;
    CloseSection();
    NewSection(level, alignment);
    // The CLEAR attribute of BR applies to the new paragraph.
    build.CurrentSection->ReadClear(Attributes());
    NextSymbol();
}

void HandleHeading(std::int32_t level) {
    TBuildContext& build = Build();
    // Past kMaxFonts, a heading tag is read past with no font, no space and no new paragraph.
    if (build.FontStack.size() < kMaxFonts) {
        CloseSection();
        build.FontStack.push_back(HeadingFont(HeadingLevel()));
        build.CurrentCell->AddSection(std::make_unique<THeadingSpace>(HeadingLevel()));
        NewSection(level, ParagraphAlignment());
    }
    NextSymbol();
}

void HandleHeadingEnd() {
    TBuildContext& build = Build();
    // The base font at the bottom of the stack is never popped here.
    if (build.FontStack.size() > 1) {
        CloseSection();
        build.CurrentCell->AddSection(std::make_unique<THeadingSpace>(HeadingLevel()));
        PopFont();
    }
    NextSymbol();
}

void HandleAddress(std::int32_t level, bool start) {
    CloseSection();
    if (start) {
        PushFont();
        TopFont().SetStyle(TopFont().Style() | platform::fsItalic);
        NewSection(level, Build().CurrentAlignment);
    } else {
        PopFont();
    }
    NextSymbol();
}

// Text after the block opens a new paragraph through OpenSection.
void AddBlock(std::unique_ptr<TSectionBase> block) {
    CloseSection();
    Build().CurrentCell->AddSection(std::move(block));
    NextSymbol();
}

}  // namespace

namespace {

// One build state exists, so only one parse can run at a time.
TBuildContext gBuild;

}  // namespace

TBuildContext& Build() { return gBuild; }

void OpenSection(std::int32_t level) {
    TBuildContext& build = Build();
    // A paragraph is made lazily, when text, an image, a control or an anchor first needs one.
    if (!build.CurrentSection) NewSection(level, build.CurrentAlignment);
}

void CloseSection() {
    TBuildContext& build = Build();
    // Ownership moves to the cell, leaving CurrentSection empty until the next paragraph is
    // opened.
    if (build.CurrentSection) build.CurrentCell->AddSection(std::move(build.CurrentSection));
}

const TUrlTarget* OpenLink() {
    const TUrlTarget& link = Build().CurrentLink;
    // A link with neither URL nor target counts as none, so new paragraphs get a null link.
    return link.Url.empty() && link.Target.empty() ? nullptr : &link;
}

void NewSection(std::int32_t level, TAlignment alignment) {
    Build().CurrentSection = MakeParagraph<TSection>(level, TopFont(), OpenLink(), alignment);
}

TAlignment ParagraphAlignment() {
    TBuildContext& build = Build();
    // /P has no attributes, so it gives the current alignment.
    if (Sym() == PEndSy) return build.CurrentAlignment;
    TAttribute* align = nullptr;
    if (!Attributes().Find(AlignSy, align)) return build.CurrentAlignment;
    return AlignmentNamed(align->TextValue).value_or(build.CurrentAlignment);
}

void AddAnchor(const std::string& name) {
    TBuildContext& build = Build();
    // The name is stored upper-cased against the open paragraph, or against null when none is
    // open.
    build.NameList->AddObject(UpperCase(name), build.CurrentSection.get());
}

void ReadLinkAttributes(std::int32_t level, bool opensSection) {
    TBuildContext& build = Build();
    const TAttributeList& attributes = Attributes();
    TAttribute* target = nullptr;
    // TARGET is looked up before the loop, so its position among the attributes does not matter.
    const bool hasTarget = attributes.Find(TargetSy, target);
    for (std::size_t i = 0; i < attributes.Count(); ++i) {
        const TAttribute& attribute = *attributes[i];
        if (attribute.Code == HrefSy) {
            build.CurrentLink.Assign(
                attribute.TextValue,
                hasTarget ? std::optional<std::string>(target->TextValue) : std::nullopt);
            build.InLink = true;
            // Each HREF pushes a font and marks a link open. EndLink pops it again.
            PushFont();
            TMyFont& font = TopFont();
            font.SetStyle(font.Style() | platform::fsUnderline);
            font.SetColor(build.Document->BaseLinkColor);
            // An open paragraph switches to the link in place, so text after A is linked within
            // the same paragraph.
            if (build.CurrentSection)
                build.CurrentSection->ChangeLink(HrefSy, *build.Document, &build.CurrentLink, font,
                                                 build.Style);
        } else if (attribute.Code == NameSy) {
            if (opensSection) OpenSection(level);
            AddAnchor(attribute.TextValue);
        }
    }
}

void EndLink() {
    TBuildContext& build = Build();
    // Only an open link pops a font. A stray /A still sets the open paragraph back to no link.
    if (build.InLink) {
        build.CurrentLink.Clear();
        build.InLink = false;
        PopFont();
    }
    if (build.CurrentSection)
        build.CurrentSection->ChangeLink(AEndSy, *build.Document, nullptr, TopFont(), build.Style);
}

bool HandleElement(std::int32_t level) {
    TBuildContext& build = Build();
    // Style tags are checked first and read past at once.
    if (StyleTag(Sym())) {
        NextSymbol();
        return true;
    }
    switch (Sym()) {
        case PSy:
        case PEndSy:
            HandleParagraph(level);
            return true;
        case BrSy:
            HandleBreak(level);
            return true;
        case HSy:
            HandleHeading(level);
            return true;
        case HEndSy:
            HandleHeadingEnd();
            return true;
        case SubSy:
        case SupSy:
        case SubEndSy:
        case SupEndSy:
            // The script position lasts until the next paragraph is made, because MakeParagraph
            // resets it.
            build.Style.ScriptPos = Sym() == SubSy   ? TScriptPosition::Subscript
                                    : Sym() == SupSy ? TScriptPosition::Superscript
                                                     : TScriptPosition::Normal;
            NoteFont();
            break;
        case TtSy:
        case CodeSy:
        case KbdSy:
        case SampSy:
            // Past kMaxFonts no fixed-pitch font is pushed, and the tag is only read past.
            if (build.FontStack.size() < kMaxFonts) {
                PushFixedFont(true);
                NoteFont();
            }
            break;
        case TtEndSy:
        case CodeEndSy:
        case KbdEndSy:
        case SampEndSy:
        case FontEndSy:
        case BigEndSy:
        case SmallEndSy:
            PopFont();
            NoteFont();
            break;
        case FontSy:
        case BasefontSy:
            if (FontTag(Sym(), kFontSizes)) NoteFont();
            break;
        case BigSy:
        case SmallSy:
            if (BigSmall(Sym())) NoteFont();
            break;
        case AddressSy:
            HandleAddress(level, true);
            return true;
        case AddressEndSy:
            HandleAddress(level, false);
            return true;
        case PreSy:
            ParsePre(level);
            return true;
        case ImgSy:
            OpenSection(level);
            build.CurrentSection->AddImage(Attributes());
            break;
        case CenterSy:
        case DivSy:
            // Nested past the limit, the block is read as if its tag were absent.
            if (build.Nesting >= kMaxNesting) break;
            ParseAlignmentBlock(level);
            return true;
        case ASy:
            ReadLinkAttributes(level, true);
            break;
        case AEndSy:
            EndLink();
            break;
        case TextRun:
            // Text opens a paragraph if none is open.
            OpenSection(level);
            build.CurrentSection->AppendText(SymText());
            break;
        case PageSy:
            AddBlock(std::make_unique<TPage>());
            return true;
        case TableSy:
            ParseTable();
            return true;
        case MapSy:
            ReadMap();
            return true;
        case ScriptSy:
            // ReadScript leaves /SCRIPT current, and the NextSymbol at the end of this function
            // reads past it.
            ReadScript();
            break;
        case InputSy:
        case SelectSy:
        case TextareaSy:
            OpenSection(level);
            AddFormControl();
            break;
        case FormSy:
        case FormEndSy:
            HandleFormTag();
            break;
        case TextareaEndSy:
            break;  // one without its TEXTAREA means nothing
        default:
            // Symbols with no meaning here are left current and unread, for the caller to decide.
            return false;
    }
    // Cases that break out of the switch read past their own symbol here.
    NextSymbol();
    return true;
}

namespace {

// What only the block loop reads, not a list item's text; true when the symbol was one.
bool HandleBlockLoopSymbol() {
    switch (Sym()) {
        case TitleSy:
            ReadTitle();
            return true;
        case BodySy:
            ReadBody();
            return true;
        case HrSy:
            AddBlock(std::make_unique<THorzLine>(Attributes()));
            return true;
        case BaseSy:
            ReadBase();
            return true;
        default:
            return false;
    }
}

}  // namespace

void ParseBlocks(const std::vector<THtmlSymbol>& stopSet) {
    // The loop ends at the end of the text or at /BODY, and the NextSymbol after it reads past
    // that symbol.
    while (Sym() != EndOfText && Sym() != BodyEndSy) {
        // Block-only symbols are tried first, then lists at level 1, then elements at level 0.
        if (HandleBlockLoopSymbol() || ParseNestedList(1, stopSet) || HandleElement(0)) continue;
        // A stop symbol is left current for the block that owns it.
        if (std::find(stopSet.begin(), stopSet.end(), Sym()) != stopSet.end()) return;
        // Any other symbol is skipped.
        NextSymbol();  // means nothing here
    }
    NextSymbol();
}

void ParseHtmlFile(TSectionList& document, platform::StringList& nameList,
                   const std::string& fileName) {
    // A parse error in a file ends the read quietly. What was built up to then stays in the
    // document, already closed by EndParse.
    try {
        RunParse(document, nameList, [&] {
            SetFileSource(fileName);
            ParseHtml();
        });
    } catch (const EParseError&) {
    }
}

void ParseTextFile(TSectionList& document, platform::StringList& nameList,
                   const std::string& fileName) {
    try {
        RunParse(document, nameList, [&] {
            SetFileSource(fileName);
            ParseText();
        });
    } catch (const EParseError&) {
    }
}

void ParseHtmlBuffer(TSectionList& document, platform::StringList& nameList, const char* buffer,
                     std::size_t size) {
    // From a buffer, strings or a stream, a parse error reaches the caller after EndParse.
    RunParse(document, nameList, [&] {
        SetBufferSource(buffer, size);
        ParseHtml();
    });
}

void ParseHtmlStrings(TSectionList& document, platform::StringList& nameList,
                      const platform::StringList& strings) {
    RunParse(document, nameList, [&] {
        SetStringsSource(strings);
        ParseHtml();
    });
}

void ParseTextStrings(TSectionList& document, platform::StringList& nameList,
                      const platform::StringList& strings) {
    RunParse(document, nameList, [&] {
        SetStringsSource(strings);
        ParseText();
    });
}

void ParseHtmlStream(TSectionList& document, platform::StringList& nameList,
                     platform::Stream& stream) {
    RunParse(document, nameList, [&] {
        SetStreamSource(stream);
        ParseHtml();
    });
}

// These values persist after the parse, until the next BeginParse clears the title and base.
const std::string& DocumentTitle() { return Build().DocumentTitle; }
const std::string& DocumentBase() { return Build().DocumentBase; }
const std::string& DocumentBaseTarget() { return Build().DocumentBaseTarget; }
