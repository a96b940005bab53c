#pragma once
// A paragraph: a character buffer in which every character is text or the placeholder of an
// inline object (#4 an image, #2 a form control), its font runs, images and controls, and after
// layout its lines. TPreFormated is the paragraph of pre-formatted text, which never wraps.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Codes.h"
#include "HTMLUn2/Attributes.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/Fonts.h"
#include "Htmlsubs/FormControls.h"
#include "Htmlsubs/Images.h"
#include "Htmlsubs/SectionBase.h"

constexpr char kImageChar = 4;
constexpr char kControlChar = 2;

// Items of lists are paragraphs of these kinds.
enum class TItemKind : std::uint8_t { Plain = 0, Numbered = 1, Bulleted = 2, Definition = 3 };
// CLEAR: the paragraph starts below the floats of a side.
enum class TClearKind : std::uint8_t { None = 0, Left = 1, Right = 2, All = 3 };

struct LineRec {
    std::int32_t TextStart = 0;   // index of the first character
    std::int32_t SpaceAbove = 0;  // for objects taller than the text
    std::int32_t SpaceBelow = 0;
    std::int32_t TextHeight = 0;  // largest LineHeight of its fonts; 0 for placeholders only
    std::int32_t FullHeight = 0;  // down to where its content reaches, its floats included
    std::int32_t CharCount = 0;   // trailing spaces included
    std::int32_t DescentPx = 0;   // of the font that gave TextHeight
    std::int32_t StartX = 0;      // where the first character starts, in the cell
    std::int32_t PaintX = 0;      // where it was last painted
    std::int32_t PaintY = 0;      // document Y of its text top when last painted
    // An image as tall as the range lifts its line to the range's end, not past it.
    std::int32_t LineHeight() const {
        return Clamped(std::int64_t{SpaceAbove} + TextHeight + SpaceBelow);
    }
};

// One item of a paragraph at a character index: a stretch of text in one font run (up to the
// next change of font, image or control), or the placeholder of an image or a form control.
struct TParagraphItem {
    enum class TKind : std::uint8_t { Text, Image, Control };
    TKind Kind = TKind::Text;
    std::int32_t Length = 1;     // characters
    const TFontObj* Run;         // the run in effect, for every kind
    TImageObj* Image = nullptr;  // for an image
    TFormControlObj* Control = nullptr;
};

// What fits on a line: its characters, and how far the floats placed at its start reach down.
struct TLineFit {
    std::int32_t Count = 0;
    std::int32_t FloatHeight = 0;
};

class TSection : public TSectionBase {
  public:
    // The first run takes a copy of font with the style's font styles (a script position starts
    // only with a change of font), and link (if any).
    TSection(std::int32_t level, const TMyFont& font, const TUrlTarget* link, TAlignment alignment,
             const TTextStyle& style = {});
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "TSection"; }

    std::string Text;  // CharCount characters
    TFontList FontRuns;
    TImageList InlineImages;
    TFormControlList Controls;
    std::int32_t ListLevel = 0;
    std::int32_t IndentPx = 0;  // ListLevel * kLevelIndent, counted by the width range
    std::int32_t ItemNumber = 0;
    std::vector<LineRec> Lines;
    TMyFont MarkerFont;  // the first font, for list numbers
    TItemKind ItemKind = TItemKind::Plain;
    TAlignment Alignment = TAlignment::Left;
    TClearKind ClearKind = TClearKind::None;
    std::int32_t LeftAtTop = 0;  // left edge at the top after list indentation

    // Texts past this length are dropped (the append that passes it is taken whole).
    static constexpr std::int32_t kMaxLength = 20000;

    // Building, in document order.
    virtual void AppendText(std::string_view s);
    // The text that follows is in newFont with style on it.
    void ChangeFont(const TSectionList& document, const TMyFont& newFont,
                    const TTextStyle& style = {});
    // With the HREF code the new run links to newLink; any other code ends the link.
    void ChangeLink(std::uint8_t code, const TSectionList& document, const TUrlTarget* newLink,
                    const TMyFont& newFont, const TTextStyle& style = {});
    void AddImage(const TAttributeList& attrs);
    // The control of an INPUT, SELECT or TEXTAREA tag, made at the current end and added to
    // form (the builder's current form); returns it.
    TFormControlObj& AddControl(THtmlSymbol symbol, TSectionList& document,
                                const TAttributeList& attributes, ThtmlForm& form);
    // The control stands at the current end; a hidden one belongs only to its form.
    void AddControl(TFormControlObj& control);
    void ReadClear(const TAttributeList& attrs);
    // An empty paragraph gets one space; returns the alignment for the next paragraph.
    TAlignment Finish();

    // Layout.
    TBlockSize Arrange(platform::Canvas& canvas, const TLayoutBox& box, IndentManager& indents,
                       std::int32_t firstChar) override;
    TWidthRange WidthRange(platform::Canvas& canvas) override;
    void RefreshFonts() override;
    // Its controls' places move with it.
    void MoveBy(std::int32_t dy, std::int32_t dChars) override;

    // Painting, hit testing, search and selection.
    std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                       const TPaintBox& box, std::int32_t y) override;
    bool LinkAt(platform::Canvas& canvas, std::int32_t x, std::int32_t y,
                std::unique_ptr<TUrlTarget>& target) override;
    TCaretHit CharAtPoint(platform::Canvas& canvas, std::int32_t x, std::int32_t y) override;
    std::int32_t SearchText(std::int32_t from, std::string_view text, bool matchCase) override;
    std::optional<platform::Point> CharToPoint(platform::Canvas& canvas,
                                               std::int32_t position) override;
    void CollectSelectedText() override;

    // The item that starts at the character index P (< the text's length).
    TParagraphItem ItemAt(std::int32_t p) const;
    // Measuring, with indexes into Text.
    std::int32_t TextWidth(platform::Canvas& canvas, std::int32_t p, std::int32_t count,
                           bool stripTrailingSpaces) const;
    // The characters from P that fit into Width on a line at Y: a float at the line's start is
    // placed in indents there, one after it is deferred to below the line.
    TLineFit FitChars(platform::Canvas& canvas, std::int32_t width, std::int32_t p,
                      std::int32_t maxCount, std::int32_t y, IndentManager& indents,
                      std::vector<TImageObj*>& deferred) const;
    // The same for a hit test on a laid-out line, where floats take no room.
    std::int32_t CharsInWidth(platform::Canvas& canvas, std::int32_t width, std::int32_t p,
                              std::int32_t maxCount) const;

    virtual bool IsPreFormated() const { return false; }

  protected:
    // The printing copy: text, runs, images and layout settings; no controls, no clearance.
    TSection(const TSection& source, TSectionList& document);
    // Draws the list marker of the first line; plain paragraphs have none.
    virtual void PaintMarker(platform::Canvas&, std::int32_t /*X*/, const LineRec& /*line*/,
                             std::int32_t /*TB*/) {}

    std::int32_t Length() const { return static_cast<std::int32_t>(Text.size()); }

  private:
    // Where the floats met while fitting a line go; none in a hit test.
    struct FloatPlacement {
        IndentManager& Indents;
        std::int32_t Y;
        std::vector<TImageObj*>& Deferred;
        std::int32_t FloatHeight = 0;
    };
    // The line that holds a Y relative to the paragraph: its index (-1 below the last line), its
    // top and the characters before it.
    struct LineAt {
        std::int32_t Index = -1;
        std::int32_t Top = 0;
        std::int32_t CharsBefore = 0;
    };
    std::int32_t FitItems(platform::Canvas& canvas, std::int32_t width, std::int32_t p,
                          std::int32_t maxCount, FloatPlacement* floats) const;
    // The width an image or control takes on the line being fitted.
    static std::int64_t ObjectWidth(const TParagraphItem& item, bool atLineStart,
                                    FloatPlacement* floats);
    // The width a line may take at Y.
    std::int32_t AvailableWidth(const IndentManager& indents, std::int32_t y) const;
    std::int32_t Clearance(const IndentManager& indents, std::int32_t y) const;
    // Adds the line of n characters from P at Y; returns the Y below it.
    std::int32_t FinishLine(platform::Canvas& canvas, std::int32_t p, std::int32_t n,
                            std::int32_t y, IndentManager& indents, std::int32_t floatHeight,
                            std::vector<TImageObj*>& deferred);
    // Notes in the line's controls where the layout put them; top is the line's.
    void NoteControlPlaces(platform::Canvas& canvas, const LineRec& line, std::int32_t top) const;
    // The characters of the line from P that holds n, ending at a space or object where it can.
    std::int32_t BreakLine(std::int32_t p, std::int32_t n, std::int32_t r) const;
    // The clearance line, if CLEAR asks for one at Y; returns its height.
    std::int32_t AddClearance(const IndentManager& indents, std::int32_t y);
    void MeasureImages(platform::Canvas& canvas);
    bool FOnlyFloats = true;  // every character so far is the placeholder of a floating image
    TFormControlObj* ControlAt(std::int32_t index) const;
    std::int32_t NextControlDistance(std::int32_t index) const;
    // Characters from P up to the next font change, image or control.
    std::int32_t StretchLength(std::int32_t p) const;
    // The largest prefix of the stretch at P (at most limit characters) that fits into room.
    std::int32_t FittingPrefix(platform::Canvas& canvas, std::int32_t p, std::int32_t limit,
                               std::int32_t room, std::int32_t overhang) const;
    LineAt LineAtY(std::int32_t y) const;
    void PaintLine(platform::Canvas& canvas, const TPaintBox& box, std::int32_t ly, LineRec& line,
                   std::int32_t sS, std::int32_t sE);
    // Draws count characters from P at PX; returns the X after them.
    std::int32_t PaintText(platform::Canvas& canvas, const TPaintBox& box, std::int32_t ly,
                           std::int32_t tb, const LineRec& line, const TFontObj& run,
                           std::int32_t p, std::int32_t count, std::int32_t px, bool selected);
    // True when an image lies under the point; Target is then its link, if it has one.
    bool ImageLinkAt(std::int32_t x, std::int32_t y, std::unique_ptr<TUrlTarget>& target) const;
};

class TPreFormated : public TSection {
  public:
    using TSection::TSection;
    TPreFormated(const TPreFormated& source, TSectionList& document) : TSection(source, document) {}
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "TPreFormated"; }
    void AppendText(std::string_view s) override;
    TBlockSize Arrange(platform::Canvas& canvas, const TLayoutBox& box, IndentManager& indents,
                       std::int32_t firstChar) override;
    TWidthRange WidthRange(platform::Canvas& canvas) override;
    bool IsPreFormated() const override { return true; }
};
