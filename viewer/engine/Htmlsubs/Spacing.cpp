/*
 * Measures, copies and paints the blocks that carry no text. Every height is given for a base font
 * size of 12 and scaled to the document's BaseFontSize by FollowingBaseSize. Duplicate copies the
 * measured Height for the spacing blocks, but only the rule settings for THorzLine, which is
 * measured again. Each block inside a selection contributes one line end to the document's
 * TextSink. Painting draws HR as a two-tone outline. PAGE draws nothing but lowers PageBreakY
 * while printing.
 */
#include "Htmlsubs/Spacing.h"

#include "HTMLUn2/SelTextCount.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/SectionList.h"
#include "platform/core/Numbers.h"

namespace {

std::int32_t FollowingBaseSize(const TSectionBase& block, std::int32_t atTwelve) {
    // Scales a size given at base 12. For example, 14 at base 16 is 14 × 16 / 12, about 18.7
    // before MulDiv rounds it.
    return platform::MulDiv(atTwelve, block.Document->BaseFontSize, 12);
}

// A spacing block inside the selection copies as one line end.
void AddLineEnd(const TSectionBase& block) {
    // Does nothing when no text is being collected, that is, with no document or no sink.
    if (block.Document && block.Document->TextSink)
        AddTextCR(*block.Document->TextSink, nullptr, 0);
}

}  // namespace

std::unique_ptr<TSectionBase> TParagraphSpace::Duplicate(TSectionList&) const {
    auto copy = std::make_unique<TParagraphSpace>();
    copy->Height = Height;
    return copy;
}

void TParagraphSpace::MeasureSpacing() { Height = FollowingBaseSize(*this, 14); }

void TParagraphSpace::CollectSelectedText() { AddLineEnd(*this); }

std::unique_ptr<TSectionBase> THeadingSpace::Duplicate(TSectionList&) const {
    auto copy = std::make_unique<THeadingSpace>(HeadingLevel);
    copy->Height = Height;
    return copy;
}

void THeadingSpace::MeasureSpacing() {
    // Levels outside 1 to 6 keep the value 8.
    std::int32_t n = 8;
    switch (HeadingLevel) {
        case 1:
            n = 16;
            break;
        case 2:
            n = 12;
            break;
        case 3:
            n = 10;
            break;
        case 4:
            n = 8;
            break;
        case 5:
            n = 6;
            break;
        case 6:
            n = 4;
            break;
        default:
            break;
    }
    Height = FollowingBaseSize(*this, n);
}

void THeadingSpace::CollectSelectedText() { AddLineEnd(*this); }

THorzLine::THorzLine(const TAttributeList& attrs) {
    TAttribute* attribute = nullptr;
    // A SIZE outside 1 to 20 keeps the default thickness 2.
    if (attrs.Find(SizeSy, attribute) && attribute->NumValue >= 1 && attribute->NumValue <= 20)
        RuleSize = attribute->NumValue;
    attribute = nullptr;
    if (attrs.Find(WidthSy, attribute) && attribute->NumValue > 0) {
        if (attribute->TextValue.find('%') == std::string::npos) {
            RuleWidth = attribute->NumValue;
        } else {
            WidthInPercent = true;
            // A percentage above 100 still sets WidthInPercent but leaves RuleWidth at -1, so
            // Paint draws the full-width rule.
            if (attribute->NumValue <= 100) RuleWidth = attribute->NumValue;
        }
    }
}

std::unique_ptr<TSectionBase> THorzLine::Duplicate(TSectionList&) const {
    std::unique_ptr<THorzLine> copy(new THorzLine());
    copy->RuleSize = RuleSize;
    copy->RuleWidth = RuleWidth;
    copy->WidthInPercent = WidthInPercent;
    return copy;
}

// At base 12 with the default thickness: 20 + 2 - 2 = 20.
void THorzLine::MeasureSpacing() { Height = FollowingBaseSize(*this, 20) + RuleSize - 2; }

void THorzLine::CollectSelectedText() { AddLineEnd(*this); }

std::int32_t THorzLine::Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                              const TPaintBox& box, std::int32_t y) {
    Top = y;
    const std::int32_t bottom = Clamped(std::int64_t{y} + Height);
    const TSectionList& document = *Document;
    const std::int64_t screenY = std::int64_t{y} - document.ScrollY;
    // Skips a rule outside the clip band, or one at or below the page break when printing.
    if (document.LiesAbove(screenY + Height, clipRect) || screenY >= clipRect.Bottom ||
        (document.PrintMode && y >= document.PageBreakY))
        return bottom;
    // Centres the rule vertically in its block. For example, Height 20 and RuleSize 2 put the top
    // at screenY + 9.
    const std::int32_t yy = Clamped(screenY + (Height - RuleSize) / 2);
    std::int64_t l = std::int64_t{box.X} + box.Indents.LeftEdgeAt(y);
    std::int64_t r = std::int64_t{box.X} + box.Indents.RightEdgeAt(y);
    if (RuleWidth < 0) {
        l += 10;
        r -= 10;
    } else {
        // A set width is centred between the indents. For example, edges 0 and 400 at 50% give w
        // 200, l 100 and r 300.
        const std::int64_t w = WidthInPercent ? MulDiv64(r - l, RuleWidth, 100) : RuleWidth;
        l += (r - l - w) / 2;
        r = l + w;
    }
    const std::int32_t left = Clamped(l), right = Clamped(r);
    const std::int32_t lower = Clamped(std::int64_t{yy} + RuleSize);
    // The left and top edges are drawn in the shadow colour. The pen then switches to the light
    // edge for the right and bottom edges.
    canvas.Pen.Color = platform::kClBtnShadow;
    canvas.MoveTo(left, lower);
    canvas.LineTo(left, yy);
    canvas.LineTo(right, yy);
    canvas.Pen.Color = document.LightEdgeColor();
    canvas.LineTo(right, lower);
    canvas.LineTo(left, lower);
    return bottom;
}

std::unique_ptr<TSectionBase> TPage::Duplicate(TSectionList&) const {
    auto copy = std::make_unique<TPage>();
    copy->Height = Height;
    return copy;
}

// Returns y unchanged, so a page break takes no height.
std::int32_t TPage::Paint(platform::Canvas&, const platform::Rect& clipRect, const TPaintBox&,
                          std::int32_t y) {
    Top = y;
    TSectionList& document = *Document;
    const std::int64_t screenY = std::int64_t{y} - document.ScrollY;
    // A break within the first pixels of a page does not end that page again.
    if (document.PrintMode && screenY > std::int64_t{clipRect.Top} + 5 &&
        screenY < clipRect.Bottom && y < document.PageBreakY)
        document.PageBreakY = y;
    return y;
}
