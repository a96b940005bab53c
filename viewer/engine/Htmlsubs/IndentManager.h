#pragma once
// What narrows a column of blocks at each height: floating images and tables, and list levels.
#include <cstdint>

#include "HTMLUn2/FreeList.h"
#include "Htmlsubs/FloatingObject.h"

// How far each list level indents.
constexpr std::int32_t kLevelIndent = 35;

// One narrowing of the column between YTop and YBottom (exclusive).
struct IndentRec {
    // From the manager's LeftEdge (left records, positive) or RightEdge (right records, zero or
    // negative) to the boundary.
    std::int32_t Edge = 0;
    std::int32_t YTop = 0;
    std::int32_t YBottom = 0;
    std::int32_t LevelId = 0;  // the list level it indents, 0 for a float
};

// The first Y below the floats of each side, 0 for a side without floats.
struct TClearBottoms {
    std::int32_t Left = 0;
    std::int32_t Right = 0;
};

// Filled by a cell's layout, in the cell's coordinates, and read again when it is painted.
class IndentManager {
  public:
    TFreeList<IndentRec> LeftIndents;   // left floats and list levels
    TFreeList<IndentRec> RightIndents;  // right floats
    std::int32_t Level = 0;             // the current list level, 0 outside lists
    std::int32_t LeftEdge = 0;          // the column's edges
    std::int32_t RightEdge = 0;

    void Clear();
    // Moves the edges and goes back to level 0; the records stay.
    void Reset(std::int32_t left, std::int32_t right);

    std::int32_t LeftEdgeAt(std::int32_t y) const;
    std::int32_t RightEdgeAt(std::int32_t y) const;

    // An image aligned left or right starts floating at Y and learns its FloatX (the X of its
    // box in the cell); other images are not registered.
    void AddFloat(std::int32_t y, TFloatingObj& image);
    // A floating table on the side its alignment names; a centred one registers nothing.
    void AddBlock(std::int32_t y, std::int32_t width, std::int32_t height, TAlignment side);

    // The largest YBottom of the floats of both sides, 0 when there are none; open list levels
    // are no floats.
    std::int32_t FloatBottom() const;
    // For each side one more than the largest YBottom of its floats, 0 when it has none.
    TClearBottoms ClearBottoms() const;
    // The first Y below every left record reaching further right than the current level.
    std::int32_t LevelClearY() const;
    // The records of a column laid out dy lower.
    void MoveBy(std::int32_t dy);
    // Opens the levels up to NewLevel at Y, or closes those above it so they end at Y - 1.
    void SetLevel(std::int32_t y, std::int32_t newLevel);
};
