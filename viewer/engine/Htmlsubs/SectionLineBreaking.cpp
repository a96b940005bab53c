// Laying a paragraph out: measuring, fitting characters into a width around floats, breaking
// into lines at spaces and objects, and the width range that tables ask for.
#include <algorithm>

#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"

using platform::Canvas;

namespace {

// Marks the characters in Text that stand for an inline image or a form control. Line breaking may
// end a line before or after one of them, but never splits a word at one.
bool IsPlaceholder(char c) { return c == kImageChar || c == kControlChar; }

// Given as the width to pre-formatted text, both in AvailableWidth and as the box width in
// TPreFormated::Arrange, so its lines are not wrapped for width.
constexpr std::int32_t kUnlimitedWidth = 32000;
// Pre-formatted text scrolls sideways: a table gives it no more than this as its least width.
constexpr std::int32_t kPreMinWidth = 500;

}  // namespace

TFormControlObj* TSection::ControlAt(std::int32_t index) const {
    // lower_bound needs Controls sorted by ascending Pos. The result is null unless a control sits
    // exactly at index, so a control placeholder with no control behind it reads as text.
    const auto found = std::lower_bound(
        Controls.begin(), Controls.end(), index,
        [](const TFormControlObj* control, std::int32_t i) { return control->Pos < i; });
    return found != Controls.end() && (*found)->Pos == index ? *found : nullptr;
}

std::int32_t TSection::NextControlDistance(std::int32_t index) const {
    const auto found = std::lower_bound(
        Controls.begin(), Controls.end(), index,
        [](const TFormControlObj* control, std::int32_t i) { return control->Pos < i; });
    // Returns 0 when a control sits at index itself, and kNothingAhead when none follows.
    return found == Controls.end() ? kNothingAhead : (*found)->Pos - index;
}

std::int32_t TSection::StretchLength(std::int32_t p) const {
    // The stretch from p holds one font and no image or control. It is the shortest of the font
    // run (at least 1), the distances to the next image and the next control, and the rest of the
    // text. Example: a 10-character run with a control 4 ahead gives 4.
    const std::int32_t runLength = std::max(1, FontRuns.RunLength(p, Length()));
    return std::min(
        {runLength, InlineImages.NextImageDistance(p), NextControlDistance(p), Length() - p});
}

// Binary search over the prefix lengths, one extent a step.
std::int32_t TSection::FittingPrefix(Canvas& canvas, std::int32_t p, std::int32_t limit,
                                     std::int32_t room, std::int32_t overhang) const {
    // This assumes width grows with prefix length and measures in the canvas's current font, so
    // callers set the run's font first. Example: limit 8, room 50, and widths of 10 per character.
    // Four characters give 40 and fit, so low becomes 4. Six give 60 and do not fit, so high
    // becomes 4. Five give 50 and fit, so the result is 5. If not even one character fits, the
    // result is 0.
    const std::string_view text(Text);
    std::int32_t low = 0, high = limit - 1, fits = 0;
    while (low <= high) {
        const std::int32_t middle = (low + high) / 2;
        if (canvas.TextWidth(text.substr(p, middle + 1)) - overhang <= room) {
            fits = middle + 1;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return fits;
}

TParagraphItem TSection::ItemAt(std::int32_t p) const {
    TParagraphItem item{TParagraphItem::TKind::Text, 1, FontRuns.FontObjAt(p)};
    // A placeholder counts as an object of length 1 only when an image or control is found at p.
    // Otherwise it stays text.
    if (Text[p] == kImageChar) {
        if ((item.Image = InlineImages.ImageAt(p))) item.Kind = TParagraphItem::TKind::Image;
    } else if (Text[p] == kControlChar) {
        if ((item.Control = ControlAt(p))) item.Kind = TParagraphItem::TKind::Control;
    }
    if (item.Kind == TParagraphItem::TKind::Text) item.Length = StretchLength(p);
    return item;
}

std::int32_t TSection::TextWidth(Canvas& canvas, std::int32_t p, std::int32_t count,
                                 bool stripTrailingSpaces) const {
    // Trailing spaces are dropped so they do not count against alignment, but at least one
    // character is always kept.
    count = std::min(count, Length() - p);
    if (stripTrailingSpaces)
        while (count > 1 && Text[p + count - 1] == ' ') --count;
    // Summed in 64 bits and clamped at the end, so long lines cannot overflow. The canvas is left
    // set to the last run's font.
    std::int64_t width = 0;
    const std::int32_t end = p + count;
    while (p < end) {
        const TParagraphItem item = ItemAt(p);
        const std::int32_t step = std::min(item.Length, end - p);
        switch (item.Kind) {
            case TParagraphItem::TKind::Image:
                // Floating images sit in the indents, not on the line, so they add no width here.
                if (!item.Image->Floats()) width += item.Image->BoxWidth;
                break;
            case TParagraphItem::TKind::Control:
                width += item.Control->Width();
                break;
            case TParagraphItem::TKind::Text:
                canvas.SetFont(item.Run->Font);
                width +=
                    canvas.TextWidth(std::string_view(Text).substr(p, step)) - item.Run->OverhangPx;
                break;
        }
        p += step;
    }
    return Clamped(width);
}

std::int64_t TSection::ObjectWidth(const TParagraphItem& item, bool atLineStart,
                                   FloatPlacement* floats) {
    if (item.Kind == TParagraphItem::TKind::Control) return item.Control->Width();
    TImageObj& image = *item.Image;
    if (!image.Floats()) return image.BoxWidth;
    // With no placement, which is the measure-only case, a float takes no width.
    if (!floats) return 0;
    if (!atLineStart) {
        floats->Deferred.push_back(&image);  // placed below this line
        return 0;
    }
    // A float met at the line's start is placed at this line's Y. It narrows the line by its box
    // width plus gap, and its height is kept so the line's full height can cover it.
    floats->Indents.AddFloat(floats->Y, image);
    floats->FloatHeight = std::max(floats->FloatHeight, image.BoxHeight);
    return std::int64_t{image.BoxWidth} + image.HorzGap;
}

std::int32_t TSection::FitItems(Canvas& canvas, std::int32_t width, std::int32_t p,
                                std::int32_t maxCount, FloatPlacement* floats) const {
    // This stays true across floating images, so several floats at a line's start are all placed
    // on this line.
    bool atLineStart = true;
    std::int32_t n = 0;
    std::int64_t used = 0;
    while (p < Length()) {
        const TParagraphItem item = ItemAt(p);
        if (item.Kind != TParagraphItem::TKind::Text) {
            used += ObjectWidth(item, atLineStart, floats);
            // An object that overflows ends the line before it. BreakLine then decides the real
            // break.
            if (used > width) return n;
            if (item.Kind == TParagraphItem::TKind::Control || !item.Image->Floats())
                atLineStart = false;
            if (n + 1 >= maxCount) return maxCount;
            ++n;
            ++p;
            continue;
        }
        const TFontObj& run = *item.Run;
        canvas.SetFont(run.Font);
        // The room left is clamped so the 64-bit used width can be handed to FittingPrefix.
        const std::int32_t step =
            FittingPrefix(canvas, p, item.Length, Clamped(width - used), run.OverhangPx);
        if (n + step >= maxCount) return maxCount;
        n += step;
        // A run cut short means the width is spent, so later items are not tried.
        if (step < item.Length) return n;
        used += canvas.TextWidth(std::string_view(Text).substr(p, step)) - run.OverhangPx;
        atLineStart = false;
        p += step;
    }
    return n;
}

TLineFit TSection::FitChars(Canvas& canvas, std::int32_t width, std::int32_t p,
                            std::int32_t maxCount, std::int32_t y, IndentManager& indents,
                            std::vector<TImageObj*>& deferred) const {
    FloatPlacement floats{indents, y, deferred};
    // This is the layout variant. It returns the fitted count with the tallest float placed at
    // this line's start, while CharsInWidth only measures.
    const std::int32_t count = FitItems(canvas, width, p, maxCount, &floats);
    return {count, floats.FloatHeight};
}

std::int32_t TSection::CharsInWidth(Canvas& canvas, std::int32_t width, std::int32_t p,
                                    std::int32_t maxCount) const {
    return FitItems(canvas, width, p, maxCount, nullptr);
}

std::int32_t TSection::AvailableWidth(const IndentManager& indents, std::int32_t y) const {
    if (IsPreFormated()) return kUnlimitedWidth;
    // The subtraction is done in 64 bits before clamping, so extreme indents cannot overflow.
    return Clamped(std::int64_t{indents.RightEdgeAt(y)} - indents.LeftEdgeAt(y));
}

// The first row below the floats that CLEAR names.
std::int32_t TSection::Clearance(const IndentManager& indents, std::int32_t y) const {
    if (ClearKind == TClearKind::None) return 0;
    const TClearBottoms bottoms = indents.ClearBottoms();
    // This is the number of rows from y to the last row of the floats. Example: a left bottom of
    // 120 at y 100 gives 19. Each side is raised to 0 when the floats end above y, so the result
    // is never negative.
    const std::int64_t toLeft = std::int64_t{bottoms.Left} - y - 1;
    const std::int64_t toRight = std::max<std::int64_t>(0, std::int64_t{bottoms.Right} - y - 1);
    switch (ClearKind) {
        case TClearKind::Left:
            return Clamped(std::max<std::int64_t>(0, toLeft));
        case TClearKind::Right:
            return Clamped(toRight);
        default:
            return Clamped(std::max(toLeft, toRight));
    }
}

void TSection::MeasureImages(Canvas& canvas) {
    for (std::size_t i = 0; i < InlineImages.Count(); ++i) {
        TImageObj& image = *InlineImages[i];
        // Each image is measured in the font at its placeholder. Widths read later depend on this,
        // so Arrange and WidthRange call it first.
        image.Measure(*Document, canvas, *FontRuns.FontObjAt(image.StartIndex));
    }
}

std::int32_t TSection::FinishLine(Canvas& canvas, std::int32_t p, std::int32_t n, std::int32_t y,
                                  IndentManager& indents, std::int32_t floatHeight,
                                  std::vector<TImageObj*>& deferred) {
    LineRec line;
    const std::int32_t end = p + n;
    // A line holding only placeholders takes no text height from the fonts. Otherwise the tallest
    // run that overlaps the line sets both height and descent.
    if (!std::all_of(Text.begin() + p, Text.begin() + end, IsPlaceholder)) {
        for (std::size_t i = FontRuns.RunIndexAt(p);
             i < FontRuns.Count() && FontRuns[i]->StartIndex < end; ++i)
            if (FontRuns[i]->LineHeight > line.TextHeight) {
                line.TextHeight = FontRuns[i]->LineHeight;
                line.DescentPx = FontRuns[i]->DescentPx;
            }
    }
    const std::int64_t t = line.TextHeight, d = line.DescentPx;
    std::int64_t above = 0, below = 0;
    for (std::int32_t i = p; i < end; ++i) {
        if (const TImageObj* image = Text[i] == kImageChar ? InlineImages.ImageAt(i) : nullptr) {
            const std::int64_t h = image->BoxHeight;
            switch (image->Align) {
                case TImageAlign::Top:
                    // Top-aligned images hang down from the text's top, so they add room below.
                    // Example: t 16 and h 30 give 14 below.
                    below = std::max(below, h - t);
                    break;
                case TImageAlign::Middle: {
                    // Middle images split their excess. With t 16 and h 30, that gives 7 below and
                    // 7 above, with any odd pixel going above.
                    const std::int64_t half = (h - t) / 2;
                    below = std::max(below, half);
                    above = std::max(above, h - t - half);
                    break;
                }
                case TImageAlign::Bottom:
                    // Bottom-aligned images stand on the baseline, so they rise h above it.
                    // Example: t 16, d 4, h 30 gives 18 above.
                    above = std::max(above, h - (t - d));
                    break;
                default:  // floats take no room on the line
                    break;
            }
        } else if (const TFormControlObj* control =
                       Text[i] == kControlChar ? ControlAt(i) : nullptr) {
            const std::int64_t h = control->Height();
            // Baseline-aligned controls rise from the baseline, and the others rise from the
            // text's bottom.
            above = std::max(above, control->BaselineAligned() ? h - (t - d) : h - t);
        }
    }
    line.TextStart = p;
    line.CharCount = n;
    const std::int64_t l = indents.LeftEdgeAt(y), r = indents.RightEdgeAt(y);
    // The width excludes trailing spaces, so spaces left at a break do not shift a centred or
    // right-aligned line.
    const std::int64_t w = TextWidth(canvas, p, n, true);
    switch (Alignment) {
        case TAlignment::Left:
            line.StartX = Clamped(l);
            break;
        case TAlignment::Centre:
            // Centring never starts left of the left indent. Example: l 0, r 200, w 100 gives 50.
            line.StartX = Clamped(std::max(l, (r + l - w) / 2));
            break;
        default:
            line.StartX = Clamped(r - w);
            break;
    }
    line.SpaceAbove = Clamped(above);
    line.SpaceBelow = Clamped(below);
    // Control positions are noted only when a control lies within this line, and from the line's
    // top before y moves on.
    if (NextControlDistance(p) < n) NoteControlPlaces(canvas, line, y);
    const std::int32_t lineHeight = line.LineHeight();
    Height = Clamped(std::int64_t{Height} + lineHeight);
    y = Clamped(std::int64_t{y} + lineHeight);
    // The line's full height covers the tallest float placed at its start.
    std::int64_t full = std::max(lineHeight, floatHeight);
    // Floats met after this line's content start below it; one whose placeholder went to the
    // next line is met again there.
    for (TImageObj* image : deferred) {
        // A placeholder at or after end belongs to a later line and is not placed here.
        if (image->StartIndex >= end) continue;
        indents.AddFloat(y, *image);
        full = std::max(full, std::int64_t{lineHeight} + image->BoxHeight);
    }
    deferred.clear();
    line.FullHeight = Clamped(full);
    Lines.push_back(line);
    return y;
}

// Where painting will put the line's controls, before any scrolling: as the painter does, from
// the line's start and on the text's bottom or its baseline.
void TSection::NoteControlPlaces(Canvas& canvas, const LineRec& line, std::int32_t top) const {
    // This is the bottom of the line's text, below the room kept for tall objects.
    const std::int64_t textBottom = std::int64_t{top} + line.SpaceAbove + line.TextHeight;
    const std::int32_t end = line.TextStart + line.CharCount;
    std::int64_t x = line.StartX;
    for (std::int32_t p = line.TextStart; p < end;) {
        const TParagraphItem item = ItemAt(p);
        const std::int32_t step = std::min(item.Length, end - p);
        if (item.Kind == TParagraphItem::TKind::Control) {
            TFormControlObj& control = *item.Control;
            // Baseline-aligned controls are lifted by the descent, so they stand on the baseline.
            const std::int32_t lift = control.BaselineAligned() ? line.DescentPx : 0;
            control.LayoutLeft = Clamped(x);
            control.LayoutTop = Clamped(textBottom - lift - control.Height());
        }
        // x moves on by each item's width, with spaces kept, to find the next control's left edge.
        x += TextWidth(canvas, p, step, false);
        p += step;
    }
}

std::int32_t TSection::AddClearance(const IndentManager& indents, std::int32_t y) {
    const std::int32_t h = Clearance(indents, y);
    // A zero or negative clearance adds no line.
    if (h <= 0) return 0;
    LineRec clearance;
    clearance.TextStart = 0;
    // This is an empty line of the clearance's height. The caller adds the returned height to y.
    clearance.TextHeight = clearance.FullHeight = h;
    clearance.StartX = indents.LeftEdgeAt(y);
    Lines.push_back(clearance);
    Height = Clamped(std::int64_t{Height} + h);
    return h;
}

std::int32_t TSection::BreakLine(std::int32_t p, std::int32_t n, std::int32_t r) const {
    // Everything left fits on the line. Otherwise n is less than r, so Text[c + 1] exists, and n
    // must be at least 1.
    if (n >= r) return n;
    const std::int32_t last = Length() - 1;
    const std::int32_t c = p + n - 1;
    if (Text[c] == ' ') {
        while (n < r && Text[p + n] == ' ') ++n;
        return n;
    }
    // The next character is an object, so the line breaks just before it.
    if (IsPlaceholder(Text[c + 1])) return n;
    std::int32_t k = c;
    while (k > p && Text[k] != ' ' && !IsPlaceholder(Text[k])) --k;
    // Example: "ab cd" with n 4 has "c" last and "d" next. Looking back finds the space at 2, so
    // the line gets "ab ". A space or object at p itself is not used as a break.
    if (k > p) return k - p + 1;  // the line ends with that space or object
    // A word longer than the line stays whole and overflows.
    std::int32_t j = c + 1;
    while (j <= last && Text[j] != ' ' && !IsPlaceholder(Text[j])) ++j;
    while (j <= last && Text[j] == ' ') ++j;
    return j - p;
}

TBlockSize TSection::Arrange(Canvas& canvas, const TLayoutBox& box, IndentManager& indents,
                             std::int32_t firstChar) {
    std::int32_t y = box.Top;
    Top = y;
    FirstChar = firstChar;
    Height = 0;
    Lines.clear();
    // The list level is set at the paragraph's top, before any edge at y is read.
    indents.SetLevel(y, ListLevel);
    if (Text.empty()) {
        // An empty paragraph takes only its clearance and asks for no width.
        Height = PaintHeight = Clearance(indents, y);
        return {Height, 0};
    }
    LeftAtTop = indents.LeftEdgeAt(y);
    std::int32_t maxWidth = box.Width;
    MeasureImages(canvas);
    for (std::size_t i = 0; i < InlineImages.Count(); ++i)
        maxWidth = std::max(maxWidth, Clamped(std::int64_t{InlineImages[i]->BoxWidth} + IndentPx));
    for (const TFormControlObj* control : Controls)
        maxWidth = std::max(maxWidth, Clamped(std::int64_t{control->Width()} + IndentPx));

    y = Clamped(std::int64_t{y} + AddClearance(indents, y));
    std::vector<TImageObj*> deferred;
    for (std::int32_t p = 0; p < Length();) {
        const std::int32_t r = Length() - p;
        const TLineFit fit =
            FitChars(canvas, AvailableWidth(indents, y), p, r, y, indents, deferred);
        // At least one character is placed per line, so the loop always moves on, even when
        // nothing fits.
        const std::int32_t n = BreakLine(p, std::max(1, fit.Count), r);
        y = FinishLine(canvas, p, n, y, indents, fit.FloatHeight, deferred);
        p += n;
    }
    if (ListLevel > 0)
        Height = std::max(Height, Clamped(std::int64_t{indents.LevelClearY()} - Top));
    // PaintHeight also covers floats hanging below the last line.
    PaintHeight = std::max(Height, Clamped(std::int64_t{indents.FloatBottom()} - Top));
    return {Height, maxWidth};
}

TWidthRange TSection::WidthRange(Canvas& canvas) {
    if (Text.empty() || !Document) return {};
    MeasureImages(canvas);
    std::int64_t minWidth = 0, floatSum = 0;
    for (std::size_t i = 0; i < InlineImages.Count(); ++i) {
        const TImageObj& image = *InlineImages[i];
        // Floats may stand side by side with the text, so their widths plus gaps are added to both
        // the least and the greatest width.
        if (image.Floats())
            floatSum += std::int64_t{image.BoxWidth} + image.HorzGap;
        else
            minWidth = std::max<std::int64_t>(minWidth, image.BoxWidth);
    }
    const std::int32_t maxWidth =
        Clamped(floatSum + TextWidth(canvas, 0, Length(), false) + IndentPx);
    // Words are split at spaces and images only. A control is measured together with the word it
    // touches.
    auto separates = [](char c) { return c == ' ' || c == kImageChar; };
    std::int32_t p = 0;
    while (p < Length()) {
        while (p < Length() && separates(Text[p])) ++p;
        std::int32_t end = p;
        while (end < Length() && !separates(Text[end])) ++end;
        if (end > p)
            minWidth = std::max<std::int64_t>(minWidth, TextWidth(canvas, p, end - p, false));
        p = end;
    }
    return {Clamped(minWidth + floatSum + IndentPx), maxWidth};
}

TBlockSize TPreFormated::Arrange(Canvas& canvas, const TLayoutBox& box, IndentManager& indents,
                                 std::int32_t firstChar) {
    // Its lines never wrap: the width it reaches is its text's.
    const TBlockSize size =
        TSection::Arrange(canvas, {box.Left, box.Top, kUnlimitedWidth}, indents, firstChar);
    return {size.Height, WidthRange(canvas).Max};
}

TWidthRange TPreFormated::WidthRange(Canvas& canvas) {
    if (Text.empty()) return {};
    const std::int32_t maxWidth =
        Clamped(std::int64_t{TextWidth(canvas, 0, Length(), false)} + IndentPx);
    // Example: text 800 wide gives {500, 800}, and text 300 wide gives {300, 300}.
    return {std::min(kPreMinWidth, maxWidth), maxWidth};
}

void TSection::MoveBy(std::int32_t dy, std::int32_t dChars) {
    TSectionBase::MoveBy(dy, dChars);
    // The controls' noted places are absolute Ys, so they move with the block.
    for (TFormControlObj* control : Controls)
        control->LayoutTop = Clamped(std::int64_t{control->LayoutTop} + dy);
}
