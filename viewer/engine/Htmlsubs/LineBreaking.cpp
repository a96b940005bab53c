// Laying a paragraph out: measuring, fitting characters into a width around floats, breaking
// into lines at spaces and objects, and the width range that tables ask for.
#include <algorithm>

#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"

using platform::Canvas;

namespace {

// Images and controls are stored in the text as these single characters; line breaking treats them
// as break points, just like spaces.
bool IsPlaceholder(char c) { return c == kImageChar || c == kControlChar; }

// This is what AvailableWidth gives pre-formatted text, so its lines break only where FitChars
// runs out of text.
constexpr std::int32_t kUnlimitedWidth = 32000;
// Pre-formatted text scrolls sideways: a table gives it no more than this as its least width.
constexpr std::int32_t kPreMinWidth = 500;

}  // namespace

// Controls must be sorted by Pos for lower_bound to work; this returns the control exactly at
// index, or nullptr.
TFormControlObj* TSection::ControlAt(std::int32_t index) const {
    const auto found = std::lower_bound(
        Controls.begin(), Controls.end(), index,
        [](const TFormControlObj* control, std::int32_t i) { return control->Pos < i; });
    return found != Controls.end() && (*found)->Pos == index ? *found : nullptr;
}

std::int32_t TSection::NextControlDistance(std::int32_t index) const {
    const auto found = std::lower_bound(
        Controls.begin(), Controls.end(), index,
        [](const TFormControlObj* control, std::int32_t i) { return control->Pos < i; });
    // This is 0 when a control sits at index itself.
    return found == Controls.end() ? kNothingAhead : (*found)->Pos - index;
}

std::int32_t TSection::StretchLength(std::int32_t P) const {
    // The stretch ends at whichever comes first: the end of the font run, the next image, the next
    // control, or the end of the text. This lets it be measured with one font in one call.
    const std::int32_t runLength = std::max(1, FontRuns.RunLength(P, Length()));
    return std::min(
        {runLength, InlineImages.NextImageDistance(P), NextControlDistance(P), Length() - P});
}

// Binary search over the prefix lengths, one extent a step.
std::int32_t TSection::FittingPrefix(Canvas& canvas, std::int32_t P, std::int32_t limit,
                                     std::int32_t room, std::int32_t overhang) const {
    const std::string_view text(Text);
    std::int32_t low = 0, high = limit - 1, fits = 0;
    while (low <= high) {
        const std::int32_t middle = (low + high) / 2;
        // This assumes width grows with length. For example, with limit 10 the first probe
        // measures 5 characters. A result of 0 means not even one character fits.
        if (canvas.TextWidth(text.substr(P, middle + 1)) - overhang <= room) {
            fits = middle + 1;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return fits;
}

std::int32_t TSection::TextWidth(Canvas& canvas, std::int32_t P, std::int32_t Count,
                                 bool StripTrailingSpaces) const {
    // The count is limited to the remaining text. Stripping trailing spaces keeps at least one
    // character, so a line made only of spaces still measures one space.
    Count = std::min(Count, Length() - P);
    if (StripTrailingSpaces)
        while (Count > 1 && Text[P + Count - 1] == ' ') --Count;
    std::int64_t width = 0;
    const std::int32_t end = P + Count;
    while (P < end) {
        if (Text[P] == kImageChar && InlineImages.ImageAt(P)) {
            const TImageObj& image = *InlineImages.ImageAt(P);
            // Floating images add nothing, because they sit beside the lines rather than on them.
            if (!image.Floats()) width += image.BoxWidth;
            ++P;
        } else if (const TFormControlObj* control =
                       Text[P] == kControlChar ? ControlAt(P) : nullptr) {
            width += control->Width();
            ++P;
        } else {
            const std::int32_t step = std::min(StretchLength(P), end - P);
            std::int32_t listIndex = 0;
            const TFontObj& run = *FontRuns.FontObjAt(P, listIndex);
            canvas.SetFont(run.Font);
            // The overhang is taken off once per measured stretch, not once per character.
            width += canvas.TextWidth(std::string_view(Text).substr(P, step)) - run.OverhangPx;
            P += step;
        }
    }
    return Clamped(width);
}

// Returns how many characters from P fit in Width on a line at Y. Floats met before any content
// are registered at Y right away, and their width is charged to this line. Later floats go to
// Deferred so that FinishLine places them below the line. FloatHeight reports the tallest float
// registered here.
std::int32_t TSection::FitChars(Canvas& canvas, std::int32_t Width, std::int32_t P,
                                std::int32_t MaxCount, std::int32_t Y, IndentManager& indents,
                                std::int32_t& FloatHeight,
                                std::vector<TImageObj*>& Deferred) const {
    bool atLineStart = true;
    FloatHeight = 0;
    std::int32_t n = 0;
    std::int64_t used = 0;
    while (P < Length()) {
        std::int32_t step = 1;
        TImageObj* image = Text[P] == kImageChar ? InlineImages.ImageAt(P) : nullptr;
        const TFormControlObj* control = Text[P] == kControlChar ? ControlAt(P) : nullptr;
        bool text = false;
        if (image) {
            if (image->Floats() && atLineStart) {
                indents.AddFloat(Y, *image);
                used += std::int64_t{image->BoxWidth} + image->HorzGap;
                FloatHeight = std::max(FloatHeight, image->BoxHeight);
            } else if (image->Floats()) {
                Deferred.push_back(image);  // placed below this line
            } else {
                used += image->BoxWidth;
                atLineStart = false;
            }
            // An object that overflows ends the line before it, so it starts the next line.
            // Arrange forces at least one character, so the loop always advances.
            if (used > Width) return n;
        } else if (control) {
            used += control->Width();
            if (used > Width) return n;
            atLineStart = false;
        } else {
            text = true;
            std::int32_t listIndex = 0;
            const TFontObj& run = *FontRuns.FontObjAt(P, listIndex);
            canvas.SetFont(run.Font);
            const std::int32_t limit = StretchLength(P);
            step = FittingPrefix(canvas, P, limit, Clamped(Width - used), run.OverhangPx);
            // MaxCount is the number of characters left in the paragraph, so the count never runs
            // past the text.
            if (n + step >= MaxCount) return MaxCount;
            n += step;
            // A stretch cut short means the line is full; a stretch that fits whole is measured
            // again so its width can be added to used.
            if (step < limit) return n;
            used += canvas.TextWidth(std::string_view(Text).substr(P, step)) - run.OverhangPx;
            atLineStart = false;
        }
        // Images and controls each count as one character.
        if (!text) {
            if (n + step >= MaxCount) return MaxCount;
            n += step;
        }
        P += step;
    }
    return n;
}

std::int32_t TSection::AvailableWidth(const IndentManager& indents, std::int32_t Y) const {
    if (IsPreFormated()) return kUnlimitedWidth;
    // The edges at Y already include floats and open list levels.
    return Clamped(std::int64_t{indents.RightEdgeAt(Y)} - indents.LeftEdgeAt(Y));
}

// The first row below the floats that CLEAR names.
std::int32_t TSection::Clearance(const IndentManager& indents, std::int32_t Y) const {
    if (ClearKind == TClearKind::None) return 0;
    std::int32_t left = 0, right = 0;
    indents.ClearBottoms(left, right);
    // ClearBottoms gives one more than a float's bottom. For example, a float with YBottom 120
    // gives 121, so at Y 100 this is 20, which moves Y to 120, the first row the exclusive range
    // leaves free. A side without floats goes negative and is clamped to 0.
    const std::int64_t toLeft = std::int64_t{left} - Y - 1;
    const std::int64_t toRight = std::max<std::int64_t>(0, std::int64_t{right} - Y - 1);
    switch (ClearKind) {
        case TClearKind::Left:
            return Clamped(std::max<std::int64_t>(0, toLeft));
        case TClearKind::Right:
            return Clamped(toRight);
        default:
            // Clearing both sides takes the further of the two.
            return Clamped(std::max(toLeft, toRight));
    }
}

// Images must be measured before any width is computed, each with the font at its own position.
void TSection::MeasureImages(Canvas& canvas) {
    for (std::size_t i = 0; i < InlineImages.Count(); ++i) {
        TImageObj& image = *InlineImages[i];
        std::int32_t listIndex = 0;
        image.Measure(*Document, canvas, *FontRuns.FontObjAt(image.StartIndex, listIndex));
    }
}

// Builds one line from n characters at P. Its height comes from the tallest font run it touches,
// plus whatever images and controls reach above or below the text. StartX follows the alignment. Y
// and Height then move down by the line's height, and deferred floats are placed below the line.
void TSection::FinishLine(Canvas& canvas, std::int32_t P, std::int32_t n, std::int32_t& Y,
                          IndentManager& indents, std::int32_t floatHeight,
                          std::vector<TImageObj*>& deferred) {
    LineRec line;
    const std::int32_t end = P + n;
    // A line made only of images and controls keeps the default text height, so its height comes
    // from its objects.
    if (!std::all_of(Text.begin() + P, Text.begin() + end, IsPlaceholder)) {
        std::int32_t listIndex = 0;
        // FontObjAt sets listIndex to the run that holds P, and the loop walks every run that
        // starts before the line's end.
        FontRuns.FontObjAt(P, listIndex);
        for (auto i = static_cast<std::size_t>(listIndex);
             i < FontRuns.Count() && FontRuns[i]->StartIndex < end; ++i)
            if (FontRuns[i]->LineHeight > line.TextHeight) {
                line.TextHeight = FontRuns[i]->LineHeight;
                line.DescentPx = FontRuns[i]->DescentPx;
            }
    }
    const std::int64_t T = line.TextHeight, D = line.DescentPx;
    std::int64_t above = 0, below = 0;
    for (std::int32_t i = P; i < end; ++i) {
        if (const TImageObj* image = Text[i] == kImageChar ? InlineImages.ImageAt(i) : nullptr) {
            const std::int64_t h = image->BoxHeight;
            switch (image->Align) {
                case TImageAlign::Top:
                    // A top-aligned image lines up with the top of the text, and the part taller
                    // than the text hangs below.
                    below = std::max(below, h - T);
                    break;
                case TImageAlign::Middle: {
                    // Any odd pixel goes above: h 31 and T 20 give 5 below and 6 above.
                    const std::int64_t half = (h - T) / 2;
                    below = std::max(below, half);
                    above = std::max(above, h - T - half);
                    break;
                }
                case TImageAlign::Bottom:
                    // The image stands on the baseline and rises above the text's ascent, which is
                    // T - D.
                    above = std::max(above, h - (T - D));
                    break;
                default:  // floats take no room on the line
                    break;
            }
        } else if (const TFormControlObj* control =
                       Text[i] == kControlChar ? ControlAt(i) : nullptr) {
            const std::int64_t h = control->Height();
            // Controls only ever push the line's space above the text.
            above = std::max(above, control->BaselineAligned() ? h - (T - D) : h - T);
        }
    }
    line.TextStart = P;
    line.CharCount = n;
    const std::int64_t L = indents.LeftEdgeAt(Y), R = indents.RightEdgeAt(Y);
    // Trailing spaces are left out so that they do not shift a centred or right-aligned line.
    const std::int64_t w = TextWidth(canvas, P, n, true);
    switch (Alignment) {
        case TAlignment::Left:
            line.StartX = Clamped(L);
            break;
        case TAlignment::Centre:
            // A centred line never starts left of L: with L 0, R 100 and w 40 it starts at 30, and
            // a line wider than the column starts at L.
            line.StartX = Clamped(std::max(L, (R + L - w) / 2));
            break;
        default:
            // Right alignment and every other non-left kind end the line at R.
            line.StartX = Clamped(R - w);
            break;
    }
    line.SpaceAbove = Clamped(above);
    line.SpaceBelow = Clamped(below);
    const std::int32_t lineHeight = line.LineHeight();
    Height = Clamped(std::int64_t{Height} + lineHeight);
    Y = Clamped(std::int64_t{Y} + lineHeight);
    std::int64_t full = std::max(lineHeight, floatHeight);
    // Floats met after this line's content start below it; one whose placeholder went to the
    // next line is met again there.
    for (TImageObj* image : deferred) {
        // A float whose placeholder lies at or after end was dropped when the line was broken
        // back. It is skipped here and met again on the next line.
        if (image->StartIndex >= end) continue;
        indents.AddFloat(Y, *image);
        // A deferred float starts below the line, so the full height is the line's height plus the
        // float's height.
        full = std::max(full, std::int64_t{lineHeight} + image->BoxHeight);
    }
    deferred.clear();
    line.FullHeight = Clamped(full);
    Lines.push_back(line);
}

// Lays the paragraph out from Y and returns its height. It opens or closes list levels, measures
// objects, then fits, breaks and finishes one line at a time until every character is placed.
// Cursor comes back advanced past the paragraph's characters.
std::int32_t TSection::Arrange(Canvas& canvas, std::int32_t Y, IndentManager& indents,
                               std::int32_t& MaxWidth, std::int32_t& Cursor) {
    Top = Y;
    FirstChar = Cursor;
    Height = 0;
    Lines.clear();
    // The list level is set first so that the list's indentation already narrows the first line.
    indents.SetLevel(Y, ListLevel);
    if (Text.empty()) {
        // An empty paragraph only clears floats, and its height is that clearance.
        Height = PaintHeight = Clearance(indents, Y);
        MaxWidth = 0;
        return Height;
    }
    LeftAtTop = indents.LeftEdgeAt(Y);
    MaxWidth = indents.Width;
    MeasureImages(canvas);
    // MaxWidth grows to fit the widest image or control plus the paragraph's indent.
    for (std::size_t i = 0; i < InlineImages.Count(); ++i)
        MaxWidth = std::max(MaxWidth, Clamped(std::int64_t{InlineImages[i]->BoxWidth} + IndentPx));
    for (const TFormControlObj* control : Controls)
        MaxWidth = std::max(MaxWidth, Clamped(std::int64_t{control->Width()} + IndentPx));

    std::vector<TImageObj*> deferred;
    const std::int32_t last = Length() - 1;
    std::int32_t P = 0;
    bool firstLine = true;
    while (last - P + 1 > 0) {
        const std::int32_t R = last - P + 1;
        // Clearance is applied once, before the first line, as an empty line of height h.
        if (firstLine) {
            firstLine = false;
            if (const std::int32_t h = Clearance(indents, Y); h > 0) {
                LineRec clearance;
                clearance.TextStart = P;
                clearance.TextHeight = clearance.FullHeight = h;
                clearance.StartX = indents.LeftEdgeAt(Y);
                Lines.push_back(clearance);
                Height = Clamped(std::int64_t{Height} + h);
                Y = Clamped(std::int64_t{Y} + h);
            }
        }
        std::int32_t floatHeight = 0;
        // Forcing at least one character ensures progress: when nothing fits, one character
        // overflows the line.
        std::int32_t n = std::max(1, FitChars(canvas, AvailableWidth(indents, Y), P, R, Y, indents,
                                              floatHeight, deferred));
        if (n < R) {
            const std::int32_t c = P + n - 1;
            // A break right after a space takes the spaces that follow onto this line, so the next
            // line does not start with them.
            if (Text[c] == ' ') {
                while (n < R && Text[P + n] == ' ') ++n;
            } else if (!IsPlaceholder(Text[c + 1])) {
                std::int32_t k = c;
                while (k > P && Text[k] != ' ' && !IsPlaceholder(Text[k])) --k;
                if (k > P) {
                    // For example, with "ab cd", if 4 characters fit, the search finds the space
                    // at index 2 and the line becomes "ab ".
                    n = k - P + 1;  // the line ends with that space or object
                } else {
                    // A word longer than the line stays whole and overflows.
                    std::int32_t j = c + 1;
                    while (j <= last && Text[j] != ' ' && !IsPlaceholder(Text[j])) ++j;
                    while (j <= last && Text[j] == ' ') ++j;
                    n = j - P;
                }
            }
        }
        FinishLine(canvas, P, n, Y, indents, floatHeight, deferred);
        P += n;
    }
    Cursor = Clamped(std::int64_t{FirstChar} + CharCount);
    // A list item reaches down to LevelClearY, so the next item clears any float that cuts into
    // this level.
    if (ListLevel > 0)
        Height = std::max(Height, Clamped(std::int64_t{indents.LevelClearY()} - Top));
    // PaintHeight also covers floats that hang below the text, while Height, the layout advance,
    // does not.
    PaintHeight = std::max(Height, Clamped(std::int64_t{indents.FloatBottom()} - Top));
    return Height;
}

// MinWidth is the widest unbreakable word or inline image, plus every float's width and gap, plus
// the indent. MaxWidth is the whole text on one line plus the floats and the indent.
void TSection::WidthRange(Canvas& canvas, std::int32_t& MinWidth, std::int32_t& MaxWidth) {
    MinWidth = MaxWidth = 0;
    // Without Document the images cannot be measured, so both widths stay 0.
    if (Text.empty() || !Document) return;
    MeasureImages(canvas);
    std::int64_t minWidth = 0, floatSum = 0;
    for (std::size_t i = 0; i < InlineImages.Count(); ++i) {
        const TImageObj& image = *InlineImages[i];
        if (image.Floats())
            floatSum += std::int64_t{image.BoxWidth} + image.HorzGap;
        else
            minWidth = std::max<std::int64_t>(minWidth, image.BoxWidth);
    }
    MaxWidth = Clamped(floatSum + TextWidth(canvas, 0, Length(), false) + IndentPx);
    // Words split only at spaces and images; a control stays part of the word around it.
    auto separates = [](char c) { return c == ' ' || c == kImageChar; };
    std::int32_t P = 0;
    while (P < Length()) {
        while (P < Length() && separates(Text[P])) ++P;
        std::int32_t end = P;
        while (end < Length() && !separates(Text[end])) ++end;
        if (end > P)
            minWidth = std::max<std::int64_t>(minWidth, TextWidth(canvas, P, end - P, false));
        P = end;
    }
    MinWidth = Clamped(minWidth + floatSum + IndentPx);
}

std::int32_t TPreFormated::Arrange(Canvas& canvas, std::int32_t Y, IndentManager& indents,
                                   std::int32_t& MaxWidth, std::int32_t& Cursor) {
    // Width is raised for the layout and put back afterwards, and MaxWidth is then replaced by the
    // one-line width from WidthRange.
    const std::int32_t width = indents.Width;
    indents.Width = kUnlimitedWidth;
    const std::int32_t height = TSection::Arrange(canvas, Y, indents, MaxWidth, Cursor);
    indents.Width = width;
    std::int32_t minWidth = 0;
    WidthRange(canvas, minWidth, MaxWidth);
    return height;
}

void TPreFormated::WidthRange(Canvas& canvas, std::int32_t& MinWidth, std::int32_t& MaxWidth) {
    MinWidth = MaxWidth = 0;
    if (Text.empty()) return;
    MaxWidth = Clamped(std::int64_t{TextWidth(canvas, 0, Length(), false)} + IndentPx);
    // A text 800 pixels wide asks for at most 500 as its least width and 800 plus the indent as
    // its greatest.
    MinWidth = std::min(kPreMinWidth, MaxWidth);
}
