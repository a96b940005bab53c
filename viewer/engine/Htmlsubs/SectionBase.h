#pragma once
// The blocks of a document: what every block of a column does, driven by its cell. Y arguments
// of LinkAt and CharAtPoint are relative to the block's top; their X and the Y of Arrange and
// Paint are in the cell's coordinates. In Paint, Y is the document Y of the block, and what is
// drawn on the canvas is at Y minus the document's ScrollY (blocks subtract it themselves).
#include <cstdint>
#include <memory>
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

    // The copy of this block for another document (printing).
    virtual std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const = 0;
    virtual void CollectSelectedText() {}
    // Returns the height.
    virtual std::int32_t Arrange(platform::Canvas& canvas, std::int32_t Y, IndentManager& indents,
                                 std::int32_t& MaxWidth, std::int32_t& Cursor);
    // Returns the Y below the block.
    virtual std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                               IndentManager& indents, std::int32_t X, std::int32_t Y);
    // On true, Target is a new link that the caller owns.
    virtual bool LinkAt(platform::Canvas&, std::int32_t, std::int32_t,
                        std::unique_ptr<TUrlTarget>&) {
        return false;
    }
    // A document position or -1.
    virtual std::int32_t CharAtPoint(platform::Canvas&, std::int32_t, std::int32_t,
                                     std::int32_t& /*CaretX*/, std::int32_t& /*CaretY*/,
                                     std::int32_t& /*CaretHeight*/, TCell*& /*OwnerCell*/) {
        return -1;
    }
    // A document position or -1.
    virtual std::int32_t SearchText(std::int32_t, std::string_view, bool) { return -1; }
    virtual bool CharToPoint(platform::Canvas&, std::int32_t, std::int32_t&, std::int32_t&) {
        return false;
    }
    virtual void RefreshFonts() { MeasureSpacing(); }
    // Recomputes a height that follows the document's base font size.
    virtual void MeasureSpacing() {}
    virtual void WidthRange(platform::Canvas&, std::int32_t& MinWidth, std::int32_t& MaxWidth) {
        MinWidth = 0;
        MaxWidth = 0;
    }

    void AttachTo(TSectionList& document);
    // This block, or a block inside it (a table's cells hold blocks of their own).
    virtual bool Holds(const platform::Object* object) const { return object == this; }
};

// Sizes come from document attributes: their sums stop at the ends of the 32-bit range rather
// than wrap.
std::int32_t Clamped(std::int64_t value);
// a * b / c rounded half away from zero, as MulDiv rounds, without its 32-bit limit; c > 0.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c);
