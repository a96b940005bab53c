#pragma once
// A column of blocks, top to bottom: the document's body and every table cell's content.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "HTMLUn2/FreeList.h"
#include "Htmlsubs/IndentManager.h"
#include "Htmlsubs/SectionBase.h"

// A block of a cell found by its height, with its top and its index; Block is null for none.
struct TBlockAt {
    TSectionBase* Block = nullptr;
    std::int32_t Top = 0;
    std::int32_t Index = 0;
};

class TCell : public TFreeList<TSectionBase> {
  public:
    // document is null only for the document itself, which refers to itself.
    explicit TCell(TSectionList* document);

    TSectionList* Document;
    std::int32_t BaseFontSize = 12;  // points; read in the document, copied with a cell
    std::int32_t Top = 0;            // Y of the last Arrange
    std::int32_t FirstChar = 0;      // cursor at the start of the last Arrange
    std::int32_t CharCount = 0;      // positions covered after the last Arrange
    IndentManager Indents;

    // BaseFontSize, then a copy of every block of source, attached to document.
    void Duplicate(TSectionList& document, const TCell& source);
    // Appends and attaches the block (null is ignored); an empty pre-formatted block gets one
    // space so that it has a line.
    void AddSection(std::unique_ptr<TSectionBase> block);
    void RefreshFonts();

    // Lays every block out from the box's top in a column of its width, positions from
    // firstChar on; MaxWidth is the widest block's. A block whose layout raises EProcessError is
    // reported in an error box and removed.
    virtual TBlockSize Arrange(platform::Canvas& canvas, const TLayoutBox& box,
                               std::int32_t firstChar);
    virtual TWidthRange WidthRange(platform::Canvas& canvas);
    // Returns the Y below the cell; ClipWidth is the width of the area being painted. Blocks
    // that lie wholly above or below the band on the screen are not visited: a block draws
    // nothing outside its Height and PaintHeight, and returns its Y plus its Height.
    virtual std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                               std::int32_t clipWidth, std::int32_t x, std::int32_t y);
    virtual bool LinkAt(platform::Canvas& canvas, std::int32_t x, std::int32_t y,
                        std::unique_ptr<TUrlTarget>& target);

    // The laid-out cell moved dy lower, its positions dChars further on.
    void MoveBy(std::int32_t dy, std::int32_t dChars);

    // The block whose height range holds Y, with its top and index; no block below the blocks.
    TBlockAt SectionAtY(std::int32_t y) const;
    TCaretHit CharAtPoint(platform::Canvas& canvas, std::int32_t x, std::int32_t y);
    std::int32_t SearchText(std::int32_t from, std::string_view text, bool matchCase);
    std::optional<platform::Point> CharToPoint(platform::Canvas& canvas, std::int32_t position);
    // Hands the selected text of the blocks that overlap the selection to the document's sink.
    void CollectSelectedText();

    // True from the end of an Arrange until blocks are added: positions and lines are valid.
    // Painting, hit tests and searches of a cell that is not laid out find nothing.
    bool LaidOut() const { return FLaidOut; }

  private:
    void NoteBands();
    // Where each block stood in the last Arrange, below the cell's Y: its top, and the lowest
    // bottom painted by it or any block before it. Empty when a height was negative or may have
    // changed since.
    struct Band {
        std::int64_t Top;
        std::int64_t Reach;
    };
    std::vector<Band> FBands;
    std::int64_t FBandsHeight = 0;  // the sum of the heights

    bool FLaidOut = false;
};
