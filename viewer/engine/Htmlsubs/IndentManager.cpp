#include "Htmlsubs/IndentManager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace {

constexpr std::int32_t kOpenLevelBottom = 9999999;

// Sizes come from document attributes, so their sums stop at the ends of the 32-bit range
// rather than wrap.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void AddRecord(TFreeList<IndentRec>& records, std::int32_t edge, std::int32_t yTop,
               std::int64_t yBottom, std::int32_t levelId) {
    records.Add(std::make_unique<IndentRec>(IndentRec{edge, yTop, Saturated(yBottom), levelId}));
}

// The boundary's offset at Y: the most narrowing Edge of the records covering Y, 0 when none.
template <class Narrower>
std::int32_t EdgeAt(const TFreeList<IndentRec>& records, std::int32_t y, Narrower narrower) {
    std::optional<std::int32_t> edge;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const IndentRec& record = *records[i];
        if (record.YTop <= y && y < record.YBottom && (!edge || narrower(record.Edge, *edge)))
            edge = record.Edge;
    }
    return edge.value_or(0);
}

std::int32_t LeftOffsetAt(const TFreeList<IndentRec>& records, std::int32_t y) {
    return EdgeAt(records, y, [](std::int32_t a, std::int32_t b) { return a > b; });
}

std::int32_t RightOffsetAt(const TFreeList<IndentRec>& records, std::int32_t y) {
    return EdgeAt(records, y, [](std::int32_t a, std::int32_t b) { return a < b; });
}

// The largest YBottom of the records that qualify, none when no record does.
template <class Qualifies>
std::optional<std::int32_t> LargestBottom(const TFreeList<IndentRec>& records,
                                          Qualifies qualifies) {
    std::optional<std::int32_t> bottom;
    for (std::size_t i = 0; i < records.Count(); ++i) {
        const IndentRec& record = *records[i];
        if (qualifies(record) && (!bottom || record.YBottom > *bottom)) bottom = record.YBottom;
    }
    return bottom;
}

bool IsFloat(const IndentRec& record) { return record.LevelId == 0; }

std::int32_t ClearBottomOf(const TFreeList<IndentRec>& records) {
    const std::optional<std::int32_t> bottom = LargestBottom(records, IsFloat);
    return bottom ? Saturated(std::int64_t{*bottom} + 1) : 0;
}

}  // namespace

void IndentManager::Clear() {
    LeftIndents.Clear();
    RightIndents.Clear();
}

void IndentManager::Reset(std::int32_t left, std::int32_t right) {
    LeftEdge = left;
    RightEdge = right;
    Level = 0;
}

std::int32_t IndentManager::LeftEdgeAt(std::int32_t y) const {
    return Saturated(std::int64_t{LeftEdge} + LeftOffsetAt(LeftIndents, y));
}

std::int32_t IndentManager::RightEdgeAt(std::int32_t y) const {
    return Saturated(std::int64_t{RightEdge} + RightOffsetAt(RightIndents, y));
}

// A left image sits at the old boundary with its gap on its right; a right image keeps its gap
// on its left, inside the new boundary.
void IndentManager::AddFloat(std::int32_t y, TFloatingObj& image) {
    const std::int64_t w = std::int64_t{image.BoxWidth} + image.HorzGap;
    const std::int64_t yBottom = std::int64_t{y} + image.BoxHeight;
    if (image.Align == TImageAlign::Left) {
        const std::int32_t o = LeftOffsetAt(LeftIndents, y);
        image.FloatX = Saturated(std::int64_t{LeftEdge} + o);
        AddRecord(LeftIndents, Saturated(o + w), y, yBottom, 0);
    } else if (image.Align == TImageAlign::Right) {
        const std::int32_t e = Saturated(RightOffsetAt(RightIndents, y) - w);
        image.FloatX = Saturated(std::int64_t{e} + RightEdge + image.HorzGap);
        AddRecord(RightIndents, e, y, yBottom, 0);
    }
}

void IndentManager::AddBlock(std::int32_t y, std::int32_t width, std::int32_t height,
                             TAlignment side) {
    const std::int64_t yBottom = std::int64_t{y} + height;
    if (side == TAlignment::Left)
        AddRecord(LeftIndents, Saturated(std::int64_t{LeftOffsetAt(LeftIndents, y)} + width), y,
                  yBottom, 0);
    else if (side == TAlignment::Right)
        AddRecord(RightIndents, Saturated(std::int64_t{RightOffsetAt(RightIndents, y)} - width), y,
                  yBottom, 0);
}

std::int32_t IndentManager::FloatBottom() const {
    const std::optional<std::int32_t> left = LargestBottom(LeftIndents, IsFloat);
    const std::optional<std::int32_t> right = LargestBottom(RightIndents, IsFloat);
    if (left && right) return std::max(*left, *right);
    return left.value_or(right.value_or(0));
}

TClearBottoms IndentManager::ClearBottoms() const {
    return {ClearBottomOf(LeftIndents), ClearBottomOf(RightIndents)};
}

// A list item is made this tall so that the next item does not start beside a float that cuts
// into the current level's indentation.
std::int32_t IndentManager::LevelClearY() const {
    std::int32_t a = 0;
    for (std::size_t i = 0; i < LeftIndents.Count(); ++i)
        if (LeftIndents[i]->LevelId == Level) a = LeftIndents[i]->Edge;
    const std::optional<std::int32_t> b =
        LargestBottom(LeftIndents, [a](const IndentRec& record) { return record.Edge > a; });
    return Saturated(std::int64_t{b.value_or(0)} + 1);
}

// Each new level adds its indent to whatever already narrows the column at Y, the levels opened
// before it included.
void IndentManager::MoveBy(std::int32_t dy) {
    for (TFreeList<IndentRec>* side : {&LeftIndents, &RightIndents})
        for (std::size_t i = 0; i < side->Count(); ++i) {
            IndentRec& record = *(*side)[i];
            record.YTop = Saturated(std::int64_t{record.YTop} + dy);
            if (record.YBottom != kOpenLevelBottom)
                record.YBottom = Saturated(std::int64_t{record.YBottom} + dy);
        }
}

void IndentManager::SetLevel(std::int32_t y, std::int32_t newLevel) {
    if (newLevel > Level) {
        // A level opened at Y reaches further than everything before it there, so the next one
        // starts from its edge: one look at the records, however deep the nesting. (Below the
        // open levels' bottom a new level does not cover Y, and each starts from the same base.)
        const std::int32_t base = LeftOffsetAt(LeftIndents, y);
        const bool covers = y < kOpenLevelBottom;
        std::int32_t edge = base;
        for (std::int32_t l = Level; l < newLevel;) {
            ++l;
            edge = Saturated(std::int64_t{covers ? edge : base} + kLevelIndent);
            AddRecord(LeftIndents, edge, y, kOpenLevelBottom, l);
        }
    } else if (newLevel < Level && Level > 0) {
        for (std::size_t i = 0; i < LeftIndents.Count(); ++i) {
            IndentRec& record = *LeftIndents[i];
            if (record.LevelId <= newLevel) continue;
            record.LevelId = 0;
            record.YBottom = Saturated(std::int64_t{y} - 1);
        }
    }
    Level = newLevel;
}
