#pragma once
// The fonts of a document: a platform font that carries the point size it has at base size 12
// and follows the document's faces, base size, character set and colours (TMyFont); one font
// run of a paragraph with its metrics and link (TFontObj); and a paragraph's runs (TFontList).
#include <array>
#include <cstdint>
#include <memory>

#include "Codes.h"
#include "HTMLUn2/FreeList.h"
#include "HTMLUn2/UrlTarget.h"
#include "platform/draw/Font.h"

class TSectionList;

// What the open B, I and U tags and an open SUB or SUP give the text that follows.
struct TTextStyle {
    platform::FontStyles Style = 0;
    TScriptPosition ScriptPos = TScriptPosition::Normal;
};

// SizeAt12 values of the HTML sizes 1 to 7 (index 0 unused).
constexpr std::array<std::int32_t, 8> kFontSizes = {0, 8, 10, 12, 14, 18, 24, 36};
constexpr std::array<std::int32_t, 8> kFixedFontSizes = {0, 7, 8, 10, 12, 15, 20, 30};

class TMyFont : public platform::Font {
  public:
    std::int32_t SizeAt12 = 12;  // the point size at base size 12; the real size derives from it
    bool FixedPitch = false;     // takes the document's fixed-pitch face

    // From another TMyFont, SizeAt12 and FixedPitch come along; from a plain font only its own
    // attributes.
    void Assign(const platform::Font& source) override;
    // The same without asking the source's type: fonts are copied at every change of font.
    void Assign(const TMyFont& source);
    void SetHtmlSize(const TSectionList& document, std::int32_t sizeAt12);
    // Face, character set and size from the document; colour as given (palette-relative).
    void ApplyDefaults(const TSectionList& document, platform::TColor color);
};

// MulDiv(base, sizeAt12, 12): never a plain division.
std::int32_t ScaledPointSize(std::int32_t baseFontSize, std::int32_t sizeAt12);

class TFontObj {
  public:
    // Copies the font and follows its every change with new metrics.
    TFontObj(const TMyFont& font, std::int32_t startIndex);
    TFontObj(const TFontObj&) = delete;
    TFontObj& operator=(const TFontObj&) = delete;
    std::unique_ptr<TFontObj> Duplicate() const;

    std::int32_t StartIndex;
    TMyFont Font;
    std::int32_t LineHeight = 0;  // tmHeight + tmExternalLeading
    std::int32_t CellHeight = 0;  // tmHeight
    std::int32_t OverhangPx = 0;
    std::int32_t DescentPx = 0;
    TScriptPosition ScriptPos = TScriptPosition::Normal;
    TUrlTarget Link;

    // Document defaults, in the link colour when the run is a link.
    void RefreshFont(const TSectionList& document);
    // Where the run's text stands against the baseline, positive downwards.
    std::int32_t ScriptOffset() const;

  private:
    // Metrics are always the screen's, also while printing.
    void ReadMetrics();
};

// Never empty once its paragraph exists: entry 0 starts at 0, and starts do not decrease.
class TFontList : public TFreeList<TFontObj> {
  public:
    void Duplicate(const TFontList& source);
    void RefreshFonts(const TSectionList& document);
    // The run in effect at a character index: the last one starting at or before it.
    TFontObj* FontObjAt(std::int32_t index) const;
    // Its index in the list.
    std::size_t RunIndexAt(std::int32_t index) const;
    // Characters from index to the next run start after it, or to textLength.
    std::int32_t RunLength(std::int32_t index, std::int32_t textLength) const;
};
