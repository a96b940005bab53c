// Painting a laid-out paragraph: its lines with their fonts, images, controls and the selection
// in inverse video, clipped to the band on the screen or to the page in print.
#include <algorithm>

#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"

using platform::Canvas;

namespace {

// A run-length cap far above any real run, used when no selection edge lies ahead, so taking the
// minimum with it leaves the run whole.
constexpr std::int32_t kNoBoundary = 32000;

}  // namespace

std::int32_t TSection::Paint(Canvas& canvas, const platform::Rect& clipRect, const TPaintBox& box,
                             std::int32_t Y) {
    // The section's bottom in document coordinates is returned whether or not anything is drawn,
    // so the caller can place the next section from it.
    const std::int32_t bottom = Clamped(std::int64_t{Y} + Height);
    TSectionList& document = *Document;
    const std::int64_t screenY = std::int64_t{Y} - document.ScrollY;
    // Skipped when the band Y..Y+PaintHeight, moved by the scroll, misses the clip: Y 500 and
    // ScrollY 400 give screenY 100, which is skipped when clipRect.Bottom ≤ 100.
    if (screenY + PaintHeight < clipRect.Top || screenY >= clipRect.Bottom) return bottom;
    canvas.SetTextAlign(platform::TextAlign::Baseline);
    // The selection's ends are made relative to this section's text; they may be negative or past
    // its end, and PaintLine compares character indexes with them as they are.
    const std::int32_t sS = Clamped(std::int64_t{document.SelStart} - FirstChar);
    const std::int32_t sE = Clamped(std::int64_t{document.SelEnd} - FirstChar);
    std::int32_t LY = Y;
    for (LineRec& line : Lines) {
        // A line that a page end would cut goes to the next page; one taller than a page is
        // drawn and cut.
        if (document.PrintMode && std::int64_t{LY} + line.FullHeight > document.PageBreakY &&
            line.FullHeight < clipRect.Height()) {
            // min keeps a smaller break already set, and otherwise moves the page end up to this
            // line's top, so the line starts the next page.
            document.PageBreakY = std::min(document.PageBreakY, LY);
            break;
        }
        PaintLine(canvas, box, LY, line, sS, sE);
        // Each line starts where the previous one's LineHeight ends.
        LY = Clamped(std::int64_t{LY} + line.LineHeight());
    }
    return bottom;
}

void TSection::PaintLine(Canvas& canvas, const TPaintBox& box, std::int32_t LY, LineRec& line,
                         std::int32_t sS, std::int32_t sE) {
    const TSectionList& document = *Document;
    const std::int32_t S = document.ScrollY;
    // TB is the bottom of the line's text and the baseline sits DescentPx above it: LY 100,
    // SpaceAbove 4, TextHeight 16 and DescentPx 3 give TB 120 and baseline 117.
    const std::int32_t TB = Clamped(std::int64_t{LY} + line.SpaceAbove + line.TextHeight);
    const std::int32_t baseline = TB - line.DescentPx;
    // The marker is drawn beside the first line only.
    if (&line == &Lines.front()) PaintMarker(canvas, box.X, line, TB);
    std::int32_t PX = Clamped(std::int64_t{box.X} + line.StartX);
    // The line's pen start and text top are stored on the line in document coordinates, without
    // the scroll.
    line.PaintX = PX;
    line.PaintY = TB - line.TextHeight;
    // The selection is never shown in print, nor when it is empty.
    const bool showSelection = !document.PrintMode && sE > sS;
    // first stays true until an inline item is drawn; a floating image then goes to the line's top
    // rather than below its text.
    bool first = true;
    const std::int32_t end = line.TextStart + line.CharCount;
    for (std::int32_t P = line.TextStart; P < end;) {
        const TParagraphItem item = ItemAt(P);
        const TFontObj& run = *item.Run;
        canvas.SetFont(run.Font);
        if (item.Kind == TParagraphItem::TKind::Image) {
            TImageObj& image = *item.Image;
            if (image.Floats()) {
                // Placed at the top of this line when nothing preceded it, else below it.
                image.PaintImage(canvas, Clamped(std::int64_t{box.X} + image.FloatX), run, baseline,
                                 first ? LY : TB);
            } else {
                image.PaintImage(canvas, PX, run, baseline, TB - line.TextHeight);
                PX = Clamped(std::int64_t{PX} + image.BoxWidth);
                first = false;
            }
            ++P;
        } else if (item.Kind == TParagraphItem::TKind::Control) {
            TFormControlObj& control = *item.Control;
            control.Shown = true;
            const std::int32_t lift = control.BaselineAligned() ? line.DescentPx : 0;
            // Controls are placed in screen coordinates, with the scroll taken off; a
            // baseline-aligned control's bottom sits on the baseline, any other's on TB.
            control.Place(PX, Clamped(std::int64_t{TB} - lift - control.Height() - S));
            PX = Clamped(std::int64_t{PX} + control.Width());
            first = false;
            ++P;
        } else {
            // A text run stops at the line's end and, when a selection shows, at the next
            // selection edge, so each run is wholly in or out: with sS 10 and sE 20, P 5 draws 5
            // characters and P 12 draws at most 8.
            std::int32_t count = std::min(item.Length, end - P);
            bool selected = false;
            if (showSelection) {
                selected = sS <= P && P < sE;
                const std::int32_t lasts = selected ? sE - P : P < sS ? sS - P : kNoBoundary;
                count = std::min(count, lasts);
            }
            PX = PaintText(canvas, box, LY, TB, line, run, P, count, PX, selected);
            first = false;
            P += count;
        }
    }
}

std::int32_t TSection::PaintText(Canvas& canvas, const TPaintBox& box, std::int32_t LY,
                                 std::int32_t TB, const LineRec& line, const TFontObj& run,
                                 std::int32_t P, std::int32_t count, std::int32_t PX,
                                 bool selected) {
    const TSectionList& document = *Document;
    const std::int32_t S = document.ScrollY;
    // A selected run is drawn in inverse video: the background in the run's colour and the text in
    // the page's colour.
    if (selected) {
        canvas.SetBkMode(platform::BkMode::Opaque);
        canvas.brush.Style = platform::BrushStyle::Solid;
        canvas.brush.Color = run.Font.Color();
        canvas.SetFontColor(document.BackgroundColor);
    } else {
        canvas.SetBkMode(platform::BkMode::Transparent);
    }
    // In print the text is always black.
    if (document.PrintMode) canvas.SetFontColor(platform::clBlack);
    const std::string_view text = std::string_view(Text).substr(P, count);
    // The pen moves back half the overhang, and the width returned leaves out the whole overhang,
    // so italic runs sit close together.
    const std::int32_t x = PX - run.OverhangPx / 2;
    const std::int64_t baseline = std::int64_t{TB} - line.DescentPx - S;
    // Preformatted text is clipped to the box width and to the line's band, and its script offset
    // is not applied.
    if (IsPreFormated()) {
        const platform::Rect clip{box.X, Clamped(std::int64_t{LY} - S),
                                  Clamped(std::int64_t{box.X} + box.ClipWidth),
                                  Clamped(std::int64_t{TB} - S)};
        canvas.TextRect(clip, x, Clamped(baseline), text);
    } else {
        canvas.TextOut(x, Clamped(baseline + run.ScriptOffset()), text);
    }
    return Clamped(std::int64_t{PX} + canvas.TextWidth(text) - run.OverhangPx);
}
