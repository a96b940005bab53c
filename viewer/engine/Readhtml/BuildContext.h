#pragma once
// The builder's state during one parse, shared by the units of the builder, and the operations
// they use on it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Codes.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/Fonts.h"
#include "Htmlsubs/FormControls.h"
#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Spacing.h"
#include "platform/core/StringList.h"

// Block readers nested deeper than this read their opening tag as if it were absent: hostile
// nesting must not exhaust the stack.
constexpr int kMaxNesting = 200;
constexpr std::size_t kMaxFonts = 25;

struct TBuildContext {
    TSectionList* Document = nullptr;
    platform::StringList* NameList = nullptr;
    TCell* CurrentCell = nullptr;
    std::unique_ptr<TSection> CurrentSection;
    std::vector<std::unique_ptr<TMyFont>> FontStack;  // the base font at the bottom
    TAlignment CurrentAlignment = TAlignment::Left;
    TTextStyle Style;  // CurrentStyle and CurrentScriptPos
    TUrlTarget CurrentLink;
    bool InLink = false;
    int BaseHtmlSize = 3;
    ThtmlForm* CurrentForm = nullptr;
    std::string DocumentTitle, DocumentBase, DocumentBaseTarget;
    int Nesting = 0;
};

// The one build under way.
TBuildContext& Build();

// Fonts.
TMyFont& TopFont();
bool PushFont();
void PopFont();
// The current paragraph takes the top font, if there is a paragraph.
void NoteFont();
void SetStyle(platform::FontStyles style, bool on);
// B, STRONG, I, EM, CITE, VAR, U, STRIKE, S and their end tags set or clear a style; true when
// sym is one.
bool StyleTag(THtmlSymbol sym);
// FONT and BASEFONT with the given size table; true when the top font changed.
bool FontTag(THtmlSymbol sym, const std::array<std::int32_t, 8>& sizes);
bool BigSmall(THtmlSymbol sym);
std::unique_ptr<TMyFont> HeadingFont(int level);
// The fixed-pitch font of PRE, TT and plain text on a pushed copy of the top font; when no font
// can be pushed, on the top font itself unless onlyWhenPushed.
void PushFixedFont(bool onlyWhenPushed);

// Paragraphs.
// The open link for a new paragraph, or none.
const TUrlTarget* OpenLink();
// A new paragraph of that kind in the top font, the open link and the current style; a script
// position holds for one paragraph only.
template <class Paragraph>
std::unique_ptr<Paragraph> MakeParagraph(std::int32_t level, const TMyFont& font,
                                         const TUrlTarget* link, TAlignment alignment) {
    TBuildContext& build = Build();
    auto paragraph = std::make_unique<Paragraph>(level, font, link, alignment, build.Style);
    build.Style.ScriptPos = TScriptPosition::Normal;
    return paragraph;
}
void OpenSection(std::int32_t level);
// Hands the paragraph to the current cell.
void CloseSection();
void NewSection(std::int32_t level, TAlignment alignment);
TAlignment ParagraphAlignment();
void AddAnchor(const std::string& name);
// A HREF opens a link (pushing an underlined font in the link colour), NAME an anchor.
void ReadLinkAttributes(std::int32_t level, bool opensSection);
void EndLink();

// The block loop and its elements.
void ParseBlocks(const std::vector<THtmlSymbol>& stopSet);
// Handles the current symbol and reads past it; false, with nothing read, for a symbol that
// means nothing special here.
bool HandleElement(std::int32_t level);
void ParsePre(std::int32_t level);
void ParsePlainText();

// Lists and tables.
// With the list's opening symbol current. True when the list ended at its end tag or the end of
// the text, whose next symbol the caller reads; false when a stop symbol of the enclosing block
// loop ended it, which is left current.
bool ParseList(std::int32_t level, THtmlSymbol kind, const std::vector<THtmlSymbol>& stopSet);
// A list or block quotation opened by the current symbol, read with its items at level and the
// symbol after its end; false, with nothing read, for any other symbol.
bool ParseNestedList(std::int32_t level, const std::vector<THtmlSymbol>& stopSet);
// With TABLE current; reads the symbol after the table.
void ParseTable();

// Maps and scripts: MAP reads the symbol after /MAP; SCRIPT leaves /SCRIPT current.
void ReadMap();
void ReadScript();

// Forms.
// FORM starts a new current form (also inside an open one); /FORM ends it.
void HandleFormTag();
// The control of the INPUT, SELECT or TEXTAREA tag in the current paragraph, with the options
// or lines that follow it; the symbol after them is not read.
void AddFormControl();
