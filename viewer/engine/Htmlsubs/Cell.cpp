/*
 * Lays out, paints and hit-tests a column of blocks in list order. Arrange stacks the blocks from
 * the box's top, handing each the running character position and the cell's shared indents. It
 * then records each block's band so that Paint can start at the first block reaching the clip. Hit
 * tests, searches and painting walk the blocks by summed Height and answer nothing until an
 * Arrange has finished; AddSection clears that flag again.
 */
#include "Htmlsubs/Cell.h"

#include <algorithm>
#include <limits>

#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "platform/core/Application.h"
#include "platform/dialogs/Dialogs.h"

using platform::Canvas;

TCell::TCell(TSectionList* document) : Document(document) {}

void TCell::Duplicate(TSectionList& document, const TCell& source) {
    BaseFontSize = source.BaseFontSize;
    for (std::size_t i = 0; i < source.Count(); ++i) AddSection(source[i]->Duplicate(document));
}

void TCell::AddSection(std::unique_ptr<TSectionBase> block) {
    if (!block) return;
    if (auto* paragraph = dynamic_cast<TSection*>(block.get())) {
        if (paragraph->IsPreFormated() && paragraph->Text.empty()) paragraph->AppendText(" ");
    }
    TSectionBase* added = Add(std::move(block));
    added->AttachTo(*Document);
    FLaidOut = false;
}

void TCell::RefreshFonts() {
    ++Document->LayoutSerial;
    FBands.clear();  // spacing follows the base size
    for (std::size_t i = 0; i < Count(); ++i) (*this)[i]->RefreshFonts();
}

TBlockSize TCell::Arrange(Canvas& canvas, const TLayoutBox& box, std::int32_t firstChar) {
    FLaidOut = false;
    Indents.Clear();
    // The right edge is summed in 64 bits and clamped, so Left 2,000,000,000 plus Width
    // 500,000,000 does not wrap.
    Indents.Reset(box.Left, Clamped(std::int64_t{box.Left} + box.Width));
    Top = box.Top;
    FirstChar = firstChar;
    std::int32_t cursor = firstChar;
    std::int64_t total = 0;
    std::int32_t maxWidth = 0;
    // i advances only after a layout succeeds, since a deleted block's successor moves into index
    // i.
    for (std::size_t i = 0; i < Count();) {
        TSectionBase& block = *(*this)[i];
        TBlockSize size;
        try {
            size = block.Arrange(canvas, {box.Left, Clamped(box.Top + total), box.Width}, Indents,
                                 cursor);
        } catch (const EProcessError& error) {
            platform::Dialogs::Current().MessageBox(error.what(), platform::ProgramTitle(),
                                                    platform::MsgIcon::Error,
                                                    platform::MsgButtons::Ok);
            // The document forgets the block's names before the block is destroyed.
            Document->ForgetNamesIn(block);
            Delete(i);  // the block is dropped and the next takes its place
            continue;
        }
        total += size.Height;
        cursor = Clamped(std::int64_t{block.FirstChar} + block.CharCount);
        maxWidth = std::max(maxWidth, size.MaxWidth);
        ++i;
    }
    CharCount = cursor - FirstChar;
    NoteBands();
    FLaidOut = true;
    // Floats still hanging below the last block extend the height: blocks summing to 100 with a
    // float bottom 140 below the box top give 140.
    return {Clamped(std::max(total, std::int64_t{Indents.FloatBottom()} - box.Top)), maxWidth};
}

void TCell::MoveBy(std::int32_t dy, std::int32_t dChars) {
    Top = Clamped(std::int64_t{Top} + dy);
    FirstChar = Clamped(std::int64_t{FirstChar} + dChars);
    Indents.MoveBy(dy);
    for (std::size_t i = 0; i < Count(); ++i) (*this)[i]->MoveBy(dy, dChars);
}

void TCell::NoteBands() {
    FBands.clear();
    FBandsHeight = 0;
    std::int64_t reach = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        const TSectionBase& block = *(*this)[i];
        // With a negative height no bands are kept, and Paint walks every block.
        if (block.Height < 0) {
            FBands.clear();
            break;
        }
        // Reach is a running maximum, so it never decreases and can be binary-searched: heights 10
        // and 10 with paint heights 40 and 10 give reaches 40 and 40.
        reach = std::max(reach, FBandsHeight + std::max(block.Height, block.PaintHeight));
        FBands.push_back({FBandsHeight, reach});
        FBandsHeight += block.Height;
    }
}

TWidthRange TCell::WidthRange(Canvas& canvas) {
    TWidthRange range;
    for (std::size_t i = 0; i < Count(); ++i) {
        const TWidthRange block = (*this)[i]->WidthRange(canvas);
        range.Min = std::max(range.Min, block.Min);
        range.Max = std::max(range.Max, block.Max);
    }
    return range;
}

std::int32_t TCell::Paint(Canvas& canvas, const platform::Rect& clipRect, std::int32_t clipWidth,
                          std::int32_t x, std::int32_t y) {
    if (!FLaidOut) return y;
    const TPaintBox box{x, clipWidth, Indents};
    const std::int64_t end = std::int64_t{y} + FBandsHeight;
    // Sums past the 32-bit range stop at its end block by block: only the full walk gives them.
    if (FBands.size() != Count() || FBands.empty() ||
        end > std::numeric_limits<std::int32_t>::max()) {
        for (std::size_t i = 0; i < Count(); ++i) y = (*this)[i]->Paint(canvas, clipRect, box, y);
        return y;
    }
    const std::int64_t scrollY = Document->ScrollY;
    // The clip's top in cell coordinates: clip top 0, scroll 500 and cell y 100 give 400, and
    // bands whose reach is below 400 are skipped.
    const std::int64_t bandTop = std::int64_t{clipRect.Top} + scrollY - y;
    const auto first = std::partition_point(
        FBands.begin(), FBands.end(), [bandTop](const Band& band) { return band.Reach < bandTop; });
    // When every band ends above the clip, the loop starts past the last block and paints nothing.
    std::int32_t blockY = Clamped(std::int64_t{y} + (first == FBands.end() ? 0 : first->Top));
    for (auto i = static_cast<std::size_t>(first - FBands.begin()); i < Count(); ++i) {
        // Block Y minus the scroll is in screen space; the walk stops at the first block starting
        // at or below the clip's bottom.
        if (std::int64_t{blockY} - scrollY >= clipRect.Bottom) break;
        blockY = (*this)[i]->Paint(canvas, clipRect, box, blockY);
    }
    return Clamped(end);
}

bool TCell::LinkAt(Canvas& canvas, std::int32_t x, std::int32_t y,
                   std::unique_ptr<TUrlTarget>& target) {
    if (!FLaidOut) return false;
    std::int64_t top = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        TSectionBase& block = *(*this)[i];
        // A block is asked over its PaintHeight, which can exceed its Height, so an overhanging
        // earlier block is tried before the one below it.
        if (top <= y && y < top + block.PaintHeight &&
            block.LinkAt(canvas, x, Clamped(y - top), target))
            return true;
        top += block.Height;
    }
    return false;
}

TBlockAt TCell::SectionAtY(std::int32_t y) const {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        const std::int64_t before = sum;
        sum += (*this)[i]->Height;
        // Heights 20 and 30: y 25 gives the second block with top 20, y 50 gives none, and a
        // negative y gives the first.
        if (sum > y) return {(*this)[i], Clamped(before), static_cast<std::int32_t>(i)};
    }
    return {};
}

TCaretHit TCell::CharAtPoint(Canvas& canvas, std::int32_t x, std::int32_t y) {
    if (!FLaidOut) return {};
    const TBlockAt at = SectionAtY(y);
    if (!at.Block) return {};
    TCaretHit hit = at.Block->CharAtPoint(canvas, x, y - at.Top);
    hit.CaretY = Clamped(std::int64_t{hit.CaretY} + at.Top);
    // A hit not already claimed by a nested cell is credited to this one.
    if (hit.Position >= 0 && !hit.OwnerCell) hit.OwnerCell = this;
    return hit;
}

std::int32_t TCell::SearchText(std::int32_t from, std::string_view text, bool matchCase) {
    if (!FLaidOut) return -1;
    for (std::size_t i = 0; i < Count(); ++i)
        if (const std::int32_t found = (*this)[i]->SearchText(from, text, matchCase); found >= 0)
            return found;
    return -1;
}

std::optional<platform::Point> TCell::CharToPoint(Canvas& canvas, std::int32_t position) {
    if (!FLaidOut) return std::nullopt;
    for (std::size_t i = 0; i < Count(); ++i)
        if (const auto point = (*this)[i]->CharToPoint(canvas, position)) return point;
    return std::nullopt;
}

void TCell::CollectSelectedText() {
    const TSectionList& document = *Document;
    if (!FLaidOut || document.SelEnd <= document.SelStart) return;
    for (std::size_t i = 0; i < Count(); ++i) {
        TSectionBase& block = *(*this)[i];
        // Positions rise down the column, so blocks ending by SelStart are skipped and the walk
        // stops at the first one starting at or after SelEnd.
        if (std::int64_t{block.FirstChar} + block.CharCount <= document.SelStart) continue;
        if (block.FirstChar >= document.SelEnd) break;
        block.CollectSelectedText();
    }
}
