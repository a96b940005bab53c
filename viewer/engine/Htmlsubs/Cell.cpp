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
    laidOut_ = false;
}

void TCell::RefreshFonts() {
    bands_.clear();  // spacing follows the base size
    for (std::size_t i = 0; i < Count(); ++i) (*this)[i]->RefreshFonts();
}

std::int32_t TCell::Arrange(Canvas& canvas, std::int32_t Y, std::int32_t Width,
                            std::int32_t& ScrollWidth, std::int32_t& Cursor) {
    laidOut_ = false;
    Indents.Clear();
    Indents.Reset(0, Width);
    Indents.Width = Width;
    Top = Y;
    FirstChar = Cursor;
    std::int64_t total = 0;
    ScrollWidth = 0;
    for (std::size_t i = 0; i < Count();) {
        std::int32_t width = 0;
        try {
            total += (*this)[i]->Arrange(canvas, Clamped(Y + total), Indents, width, Cursor);
        } catch (const EProcessError& error) {
            platform::Dialogs::Current().MessageBox(error.what(), platform::ProgramTitle(),
                                                    platform::MsgIcon::Error,
                                                    platform::MsgButtons::Ok);
            Document->ForgetNamesIn(*(*this)[i]);
            Delete(i);  // the block is dropped and the next takes its place
            continue;
        }
        ScrollWidth = std::max(ScrollWidth, width);
        ++i;
    }
    CharCount = Cursor - FirstChar;
    bands_.clear();
    bandsHeight_ = 0;
    std::int64_t reach = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        const TSectionBase& block = *(*this)[i];
        if (block.Height < 0) {
            bands_.clear();
            break;
        }
        reach = std::max(reach, bandsHeight_ + std::max(block.Height, block.PaintHeight));
        bands_.push_back({bandsHeight_, reach});
        bandsHeight_ += block.Height;
    }
    laidOut_ = true;
    return Clamped(std::max(total, std::int64_t{Indents.FloatBottom()} - Y));
}

void TCell::WidthRange(Canvas& canvas, std::int32_t& MinWidth, std::int32_t& MaxWidth) {
    MinWidth = MaxWidth = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        std::int32_t blockMin = 0, blockMax = 0;
        (*this)[i]->WidthRange(canvas, blockMin, blockMax);
        MinWidth = std::max(MinWidth, blockMin);
        MaxWidth = std::max(MaxWidth, blockMax);
    }
}

std::int32_t TCell::Paint(Canvas& canvas, const platform::Rect& clipRect, std::int32_t ClipWidth,
                          std::int32_t X, std::int32_t Y) {
    if (!laidOut_) return Y;
    Indents.Reset(X, Clamped(std::int64_t{X} + Indents.Width));
    Indents.ClipWidth = ClipWidth;
    const std::int64_t end = std::int64_t{Y} + bandsHeight_;
    // Sums past the 32-bit range stop at its end block by block: only the full walk gives them.
    if (bands_.size() != Count() || bands_.empty() ||
        end > std::numeric_limits<std::int32_t>::max()) {
        for (std::size_t i = 0; i < Count(); ++i)
            Y = (*this)[i]->Paint(canvas, clipRect, Indents, X, Y);
        return Y;
    }
    const std::int64_t scrollY = Document->ScrollY;
    const std::int64_t bandTop = std::int64_t{clipRect.Top} + scrollY - Y;
    const auto first = std::partition_point(
        bands_.begin(), bands_.end(), [bandTop](const Band& band) { return band.reach < bandTop; });
    std::int32_t blockY = Clamped(std::int64_t{Y} + (first == bands_.end() ? 0 : first->top));
    for (auto i = static_cast<std::size_t>(first - bands_.begin()); i < Count(); ++i) {
        if (std::int64_t{blockY} - scrollY >= clipRect.Bottom) break;
        blockY = (*this)[i]->Paint(canvas, clipRect, Indents, X, blockY);
    }
    return Clamped(end);
}

bool TCell::LinkAt(Canvas& canvas, std::int32_t X, std::int32_t Y,
                   std::unique_ptr<TUrlTarget>& Target) {
    if (!laidOut_) return false;
    std::int64_t top = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        TSectionBase& block = *(*this)[i];
        if (top <= Y && Y < top + block.PaintHeight &&
            block.LinkAt(canvas, X, Clamped(Y - top), Target))
            return true;
        top += block.Height;
    }
    return false;
}

TSectionBase* TCell::SectionAtY(std::int32_t Y, std::int32_t& SectionTop,
                                std::int32_t& Index) const {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < Count(); ++i) {
        const std::int64_t before = sum;
        sum += (*this)[i]->Height;
        if (sum > Y) {
            SectionTop = Clamped(before);
            Index = static_cast<std::int32_t>(i);
            return (*this)[i];
        }
    }
    return nullptr;
}

std::int32_t TCell::CharAtPoint(Canvas& canvas, std::int32_t X, std::int32_t Y,
                                std::int32_t& CaretX, std::int32_t& CaretY,
                                std::int32_t& CaretHeight, TCell*& OwnerCell) {
    if (!laidOut_) return -1;
    std::int32_t sectionTop = 0, index = 0;
    TSectionBase* block = SectionAtY(Y, sectionTop, index);
    if (!block) return -1;
    const std::int32_t position =
        block->CharAtPoint(canvas, X, Y - sectionTop, CaretX, CaretY, CaretHeight, OwnerCell);
    CaretY = Clamped(std::int64_t{CaretY} + sectionTop);
    if (position >= 0 && !OwnerCell) OwnerCell = this;
    return position;
}

std::int32_t TCell::SearchText(std::int32_t From, std::string_view Text, bool MatchCase) {
    if (!laidOut_) return -1;
    for (std::size_t i = 0; i < Count(); ++i)
        if (const std::int32_t found = (*this)[i]->SearchText(From, Text, MatchCase); found >= 0)
            return found;
    return -1;
}

bool TCell::CharToPoint(Canvas& canvas, std::int32_t Position, std::int32_t& X, std::int32_t& Y) {
    if (!laidOut_) return false;
    for (std::size_t i = 0; i < Count(); ++i)
        if ((*this)[i]->CharToPoint(canvas, Position, X, Y)) return true;
    return false;
}

void TCell::CollectSelectedText() {
    const TSectionList& document = *Document;
    if (!laidOut_ || document.SelEnd <= document.SelStart) return;
    for (std::size_t i = 0; i < Count(); ++i) {
        TSectionBase& block = *(*this)[i];
        if (std::int64_t{block.FirstChar} + block.CharCount <= document.SelStart) continue;
        if (block.FirstChar >= document.SelEnd) break;
        block.CollectSelectedText();
    }
}
