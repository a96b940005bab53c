#pragma once
// The blocks of a document: what every block of a column does, driven by its cell. Y arguments
// of LinkAt and CharAtPoint are relative to the block's top; their X and the Y of Arrange and
// Paint are in the cell's coordinates. In Paint, Y is the document Y of the block, and what is
// drawn on the canvas is at Y minus the document's ScrollY (blocks subtract it themselves).
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "HTMLUn2/UrlTarget.h"
#include "Htmlsubs/IndentManager.h"
#include "platform/core/Errors.h"
#include "platform/core/StringList.h"
#include "platform/draw/Canvas.h"

class TCell;
class TSectionList;

// Raised by layout code that cannot lay a block out; its cell reports it and drops the block.
class EProcessError : public platform::Exception {
  public:
    using Exception::Exception;
};

// Where a block is laid out: the column's left edge, the block's top (both in the cell's
// coordinates) and the column's width.
struct TLayoutBox {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
};

// What laying a block out gives: its height and the width it reaches at most.
struct TBlockSize {
    std::int32_t Height = 0;
    std::int32_t MaxWidth = 0;
};

// The least width a block takes without overflowing and the width it would take unbroken.
struct TWidthRange {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};

// Where a cell paints its blocks: its X on the canvas, the width of the area being painted and
// the floats and list levels of its last layout, in the cell's coordinates.
struct TPaintBox {
    std::int32_t X = 0;
    std::int32_t ClipWidth = 0;
    const IndentManager& Indents;
};

// The document position under a point, and where and how tall the caret stands there.
struct TCaretHit {
    std::int32_t Position = -1;  // -1: none
    std::int32_t CaretX = 0;
    std::int32_t CaretY = 0;
    std::int32_t CaretHeight = 0;
    TCell* OwnerCell = nullptr;  // the cell whose block holds the position
};

// A block is an object of the viewer's list of anchor names, which refers to paragraphs.
class TSectionBase : public platform::Object {
  public:
    TSectionBase() = default;
    TSectionBase(const TSectionBase&) = delete;
    TSectionBase& operator=(const TSectionBase&) = delete;
    ~TSectionBase() override = default;

    TSectionList* Document = nullptr;
    std::int32_t Height = 0;       // as laid out, or the block's own fixed height
    std::int32_t PaintHeight = 0;  // at least Height; more where floats hang below the text
    // Y in the cell, set by Arrange; the Paint of a block in view that is no paragraph sets it
    // again, to the Y it is painted at.
    std::int32_t Top = 0;
    std::int32_t FirstChar = 0;  // document position of the first character
    std::int32_t CharCount = 0;  // document positions covered

    // The block's class, as the layout dump names it.
    virtual const char* ClassName() const { return "TSectionBase"; }
    // The copy of this block for another document (printing).
    virtual std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const = 0;
    virtual void CollectSelectedText() {}
    // Lays the block out in box, its positions starting at firstChar.
    virtual TBlockSize Arrange(platform::Canvas& canvas, const TLayoutBox& box,
                               IndentManager& indents, std::int32_t firstChar);
    // Returns the Y below the block.
    virtual std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                               const TPaintBox& box, std::int32_t y);
    // On true, Target is a new link that the caller owns.
    virtual bool LinkAt(platform::Canvas&, std::int32_t, std::int32_t,
                        std::unique_ptr<TUrlTarget>&) {
        return false;
    }
    // The caret's Y is relative to the block's top.
    virtual TCaretHit CharAtPoint(platform::Canvas&, std::int32_t, std::int32_t) { return {}; }
    // A document position or -1.
    virtual std::int32_t SearchText(std::int32_t, std::string_view, bool) { return -1; }
    // Where the position is drawn, in the cell's coordinates; none outside the block.
    virtual std::optional<platform::Point> CharToPoint(platform::Canvas&, std::int32_t) {
        return std::nullopt;
    }
    virtual void RefreshFonts() { MeasureSpacing(); }
    // Recomputes a height that follows the document's base font size.
    virtual void MeasureSpacing() {}
    virtual TWidthRange WidthRange(platform::Canvas&) { return {}; }

    // The block as laid out dy lower and its positions dChars further on: a layout at another
    // place gives the same block moved, so a cell laid out once is moved where it goes.
    virtual void MoveBy(std::int32_t dy, std::int32_t dChars);

    void AttachTo(TSectionList& document);
    // This block, or a block inside it (a table's cells hold blocks of their own).
    virtual bool Holds(const platform::Object* object) const { return object == this; }
};

// Sizes come from document attributes: their sums stop at the ends of the 32-bit range rather
// than wrap.
std::int32_t Clamped(std::int64_t value);
// a * b / c rounded half away from zero, as MulDiv rounds, without its 32-bit limit; c > 0.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c);
