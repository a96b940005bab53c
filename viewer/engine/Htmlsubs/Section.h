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

class TSection : public TSectionBase {
  public:
    // The first run takes a copy of font with the style's font styles (a script position starts
    // only with a change of font), and link (if any).
    TSection(std::int32_t level, const TMyFont& font, const TUrlTarget* link, TAlignment alignment,
             const TTextStyle& style = {});
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;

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
    // The control stands at the current end; a hidden one belongs only to its form.
    void AddControl(TFormControlObj& control);
    void ReadClear(const TAttributeList& attrs);
    // An empty paragraph gets one space; returns the alignment for the next paragraph.
    TAlignment Finish();

    // Layout.
    std::int32_t Arrange(platform::Canvas& canvas, std::int32_t Y, IndentManager& indents,
                         std::int32_t& MaxWidth, std::int32_t& Cursor) override;
    void WidthRange(platform::Canvas& canvas, std::int32_t& MinWidth,
                    std::int32_t& MaxWidth) override;
    void RefreshFonts() override;

    // Painting, hit testing, search and selection.
    std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                       IndentManager& indents, std::int32_t X, std::int32_t Y) override;
    bool LinkAt(platform::Canvas& canvas, std::int32_t X, std::int32_t Y,
                std::unique_ptr<TUrlTarget>& Target) override;
    std::int32_t CharAtPoint(platform::Canvas& canvas, std::int32_t X, std::int32_t Y,
                             std::int32_t& CaretX, std::int32_t& CaretY, std::int32_t& CaretHeight,
                             TCell*& OwnerCell) override;
    std::int32_t SearchText(std::int32_t From, std::string_view Text, bool MatchCase) override;
    bool CharToPoint(platform::Canvas& canvas, std::int32_t Position, std::int32_t& X,
                     std::int32_t& Y) override;
    void CollectSelectedText() override;

    // Measuring, with indexes into Text.
    std::int32_t TextWidth(platform::Canvas& canvas, std::int32_t P, std::int32_t Count,
                           bool StripTrailingSpaces) const;
    std::int32_t FitChars(platform::Canvas& canvas, std::int32_t Width, std::int32_t P,
                          std::int32_t MaxCount, std::int32_t Y, IndentManager& indents,
                          std::int32_t& FloatHeight, std::vector<TImageObj*>& Deferred) const;
    std::int32_t CharsInWidth(platform::Canvas& canvas, std::int32_t Width, std::int32_t P,
                              std::int32_t MaxCount) const;

    virtual bool IsPreFormated() const { return false; }

  protected:
    // The printing copy: text, runs, images and layout settings; no controls, no clearance.
    TSection(const TSection& source, TSectionList& document);
    // Draws the list marker of the first line; plain paragraphs have none.
    virtual void PaintMarker(platform::Canvas&, std::int32_t /*X*/, const LineRec& /*line*/,
                             std::int32_t /*TB*/) {}

    std::int32_t Length() const { return static_cast<std::int32_t>(Text.size()); }

  private:
    // The width a line may take at Y.
    std::int32_t AvailableWidth(const IndentManager& indents, std::int32_t Y) const;
    std::int32_t Clearance(const IndentManager& indents, std::int32_t Y) const;
    void FinishLine(platform::Canvas& canvas, std::int32_t P, std::int32_t n, std::int32_t& Y,
                    IndentManager& indents, std::int32_t floatHeight,
                    std::vector<TImageObj*>& deferred);
    void MeasureImages(platform::Canvas& canvas);
    bool onlyFloats_ = true;  // every character so far is the placeholder of a floating image
    TFormControlObj* ControlAt(std::int32_t index) const;
    std::int32_t NextControlDistance(std::int32_t index) const;
    // Characters from P up to the next font change, image or control.
    std::int32_t StretchLength(std::int32_t P) const;
    // The largest prefix of the stretch at P (at most limit characters) that fits into room.
    std::int32_t FittingPrefix(platform::Canvas& canvas, std::int32_t P, std::int32_t limit,
                               std::int32_t room, std::int32_t overhang) const;
    std::int32_t LineAtY(std::int32_t Y, std::int32_t& lineTop, std::int32_t& charsBefore) const;
    void PaintLine(platform::Canvas& canvas, const IndentManager& indents, std::int32_t X,
                   std::int32_t LY, LineRec& line, std::int32_t sS, std::int32_t sE);
    void PaintText(platform::Canvas& canvas, const IndentManager& indents, std::int32_t X,
                   std::int32_t LY, std::int32_t TB, const LineRec& line, const TFontObj& run,
                   std::int32_t P, std::int32_t count, std::int32_t& PX, bool selected);
    // True when an image lies under the point; Target is then its link, if it has one.
    bool ImageLinkAt(std::int32_t X, std::int32_t Y, std::unique_ptr<TUrlTarget>& Target) const;
};

class TPreFormated : public TSection {
  public:
    using TSection::TSection;
    TPreFormated(const TPreFormated& source, TSectionList& document) : TSection(source, document) {}
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    void AppendText(std::string_view s) override;
    std::int32_t Arrange(platform::Canvas& canvas, std::int32_t Y, IndentManager& indents,
                         std::int32_t& MaxWidth, std::int32_t& Cursor) override;
    void WidthRange(platform::Canvas& canvas, std::int32_t& MinWidth,
                    std::int32_t& MaxWidth) override;
    bool IsPreFormated() const override { return true; }
};
