#pragma once
// Tables: rows of cells, each cell a column of blocks of its own, with column widths worked out
// from the cells' width ranges, WIDTH attributes and the room at the table's place; row and
// column spans, vertical alignment, a caption above or below, backgrounds, 3-D borders and a
// border colour. A table is one block of its cell.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "HTMLUn2/Attributes.h"
#include "HTMLUn2/FreeList.h"
#include "Htmlsubs/Cell.h"
#include "Htmlsubs/SectionBase.h"
#include "platform/draw/Color.h"

constexpr std::int32_t kMaxColumns = 30;

// Cell content is vertically aligned to the top, the middle or the bottom of its box.
enum class TVAlign : std::uint8_t { Top = 0, Middle = 1, Bottom = 2 };

// WIDTH: a number of pixels, or a percentage when it holds "%" (one outside 1 to 100 is none).
void ReadWidth(const TAttribute& width, std::int32_t& spec, bool& isPercent);

class TCellObj {
  public:
    // A cell of the grid with its TD or TH attributes (none for a caption or a placeholder).
    TCellObj(TSectionList& document, TVAlign vAlign, const TAttributeList* attrs);
    // The printing copy: no background colour.
    TCellObj(TSectionList& document, const TCellObj& source);
    // A placeholder: a slot that a spanning cell covers.
    static std::unique_ptr<TCellObj> Placeholder(TSectionList& document, std::int32_t rowSpan);

    std::int32_t ColSpan = 1;  // 0 marks a placeholder
    std::int32_t RowSpan = 1;
    std::int32_t SpannedWidth = 0;
    std::int32_t SpannedHeight = 0;
    std::int32_t ContentHeight = 0;
    std::int32_t YIndent = 0;
    TVAlign VAlign = TVAlign::Middle;
    std::int32_t WidthSpec = 0;
    bool WidthIsPercent = false;
    TCell Cell;
    bool HasBgColor = false;
    platform::TColor BgColor = 0;

    bool IsPlaceholder() const { return ColSpan == 0; }
    bool Empty() const { return Cell.Count() == 0; }
    // The content's width range, measured once per layout of the document.
    TWidthRange ContentRange(platform::Canvas& canvas);
    // The content's height at a width: laid out once per layout of the document and width.
    std::int32_t MeasureHeight(platform::Canvas& canvas, std::int32_t width);
    // Lays the content out for good at Y, its positions from firstChar; content laid out at the
    // same width in this layout of the document is moved there instead of laid out again.
    void Place(platform::Canvas& canvas, std::int32_t y, std::int32_t width,
               std::int32_t firstChar);

  private:
    std::uint64_t FRangeSerial = 0;  // the document's layout serial of FRange, 0 for none
    TWidthRange FRange;
    std::uint64_t FLayoutSerial = 0;  // the layout serial and width the content is laid out at
    std::int32_t FLayoutWidth = 0;
};

// A row: its cells left to right.
class TCellList : public TFreeList<TCellObj> {
  public:
    TCellList() = default;
    TCellList(TSectionList& document, const TCellList& source);
    // A TR's BGCOLOR.
    void ApplyRowAttributes(const TAttributeList& attrs);

    std::int32_t RowHeight = 0;
    std::int32_t TallestSpan = 0;
    bool HasBgColor = false;
    platform::TColor BgColor = 0;
};

class ThtmlTable : public TSectionBase {
  public:
    ThtmlTable(TSectionList& document, const TAttributeList& attrs, TAlignment justify);
    const char* ClassName() const override { return "ThtmlTable"; }
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;

    TFreeList<TCellList> Rows;
    TCellObj Caption;
    bool Initialized = false;
    bool Border = false;
    bool CaptionOnTop = true;
    std::int32_t BodyX = 0;
    std::int32_t TableX = 0;
    TAlignment Justify = TAlignment::Left;
    bool Floating = false;
    std::int32_t ColCount = 0;
    std::int32_t BodyWidth = 0;
    std::int32_t TableWidth = 0;
    std::int32_t WidthSpec = 0;
    bool WidthIsPercent = false;
    bool PixelWidthsOnly = false;
    std::int32_t CaptionHeight = 0;
    std::int32_t BodyHeight = 0;
    std::int32_t Padding = 2;
    std::int32_t Spacing = 3;
    std::int32_t CaptionMinWidth = 0;
    std::array<std::int32_t, kMaxColumns + 1> ColWidths{};
    std::array<std::int32_t, kMaxColumns + 1> ColPercents{};
    std::int32_t HSpace = 5;
    std::int32_t DrawnX = 0;
    std::int32_t DrawnY = 0;
    bool HasBgColor = false;
    bool HasBorderColor = false;
    platform::TColor BgColor = 0;
    platform::TColor BorderColor = 0;

    // Turns the rows into a rectangular grid of slots, once; EProcessError past 30 columns.
    void PrepareGrid();

    TBlockSize Arrange(platform::Canvas& canvas, const TLayoutBox& box, IndentManager& indents,
                       std::int32_t firstChar) override;
    TWidthRange WidthRange(platform::Canvas& canvas) override;
    std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                       const TPaintBox& box, std::int32_t y) override;
    bool LinkAt(platform::Canvas& canvas, std::int32_t x, std::int32_t y,
                std::unique_ptr<TUrlTarget>& target) override;
    TCaretHit CharAtPoint(platform::Canvas& canvas, std::int32_t x, std::int32_t y) override;
    std::int32_t SearchText(std::int32_t from, std::string_view text, bool matchCase) override;
    std::optional<platform::Point> CharToPoint(platform::Canvas& canvas,
                                               std::int32_t position) override;
    void CollectSelectedText() override;
    void RefreshFonts() override;
    bool Holds(const platform::Object* object) const override;
    void MoveBy(std::int32_t dy, std::int32_t dChars) override;

    // The row heights of the last layout, top to bottom.
    std::vector<std::int32_t> RowHeights() const;

  private:
    // Column minimums and maximums (and percentages) for the measuring methods.
    struct TColumnMeasure {
        std::array<std::int64_t, kMaxColumns + 1> Min{};
        std::array<std::int64_t, kMaxColumns + 1> Max{};
        std::int64_t TotalMin = 0;
        std::int64_t TotalMax = 0;
        void Sum(std::int32_t count);
    };
    ThtmlTable(TSectionList& document, const ThtmlTable& source);
    void ReadAttributes(const TAttributeList& attrs);
    void InheritColours();
    void ExpandColumnSpans();
    void ExpandRowSpans();
    // Calls visit(cell, range) for every cell of each span width in turn, narrow spans first.
    template <class Visit>
    void ForEachBySpan(platform::Canvas& canvas, Visit visit);
    TColumnMeasure MeasureColumnsPixel(platform::Canvas& canvas);
    TColumnMeasure MeasureColumnsGeneral(platform::Canvas& canvas);
    void FitColumns(platform::Canvas& canvas, std::int32_t width);
    void FitPercentColumns(TColumnMeasure& m, std::int32_t width);
    using TColumnFlags = std::array<bool, kMaxColumns + 1>;
    void Interpolate(const TColumnMeasure& m, std::int32_t width, const TColumnFlags& hadPercent);
    void Stretch(const TColumnMeasure& m, std::int32_t width, const TColumnFlags& hadPercent);
    std::vector<std::int32_t> MeasureRows(platform::Canvas& canvas);
    std::int32_t PlaceRows(platform::Canvas& canvas, const std::vector<std::int32_t>& heights,
                           std::int32_t y, std::int32_t& cursor);
    // The cell content's inner width for a cell box of spannedWidth.
    std::int32_t InnerWidth(std::int32_t spannedWidth) const;
    std::int32_t CellExtra() const { return 2 * Padding + Spacing - 1; }
    std::int32_t PaintRow(platform::Canvas& canvas, const platform::Rect& clipRect,
                          const TCellList& row, std::int32_t gx, std::int32_t y,
                          platform::Region* borderRegion);
    // The content under a point (Y relative to the table's top): the caption's or a cell's,
    // with the point's Y in it and the content's top below the table's top.
    struct TContentAt {
        TCell* Cell = nullptr;
        std::int32_t Y = 0;
        std::int64_t Offset = 0;
    };
    TContentAt ContentAt(std::int32_t x, std::int32_t y);
    TContentAt GridContentAt(std::int32_t x, std::int32_t y);
    // Calls visit for the caption above, the cells row by row, the caption below, until it
    // answers true.
    template <class Visit>
    bool VisitInOrder(Visit visit);
    std::int32_t GridTop() const { return CaptionOnTop ? CaptionHeight : 0; }
};
