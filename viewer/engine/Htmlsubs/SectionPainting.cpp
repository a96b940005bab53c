// Painting a laid-out paragraph: its lines with their fonts, images, controls and the selection
// in inverse video, clipped to the band on the screen or to the page in print.
#include <algorithm>

#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"

using platform::Canvas;

namespace {

// Stands in for "no selection boundary ahead of p". The min() in PaintLine then leaves count as it
// is whenever the run is shorter than this.
constexpr std::int32_t kNoBoundary = 32000;

}  // namespace

// Always returns y + Height, whether or not anything was drawn, so the caller can advance past
// this paragraph. Lines are walked top down, with ly stepping by each line's LineHeight.
std::int32_t TSection::Paint(Canvas& canvas, const platform::Rect& clipRect, const TPaintBox& box,
                             std::int32_t y) {
    const std::int32_t bottom = Clamped(std::int64_t{y} + Height);
    TSectionList& document = *Document;
    const std::int64_t screenY = std::int64_t{y} - document.ScrollY;
    if (document.LiesAbove(screenY + PaintHeight, clipRect) || screenY >= clipRect.Bottom)
        return bottom;
    canvas.SetTextAlign(platform::TextAlign::Baseline);
    // Selection ends become offsets into this section's Text. For example, SelStart 150 with
    // FirstChar 100 gives sS 50. Ends outside the section fall below 0 or past the end, which
    // still compare correctly against p.
    const std::int32_t sS = Clamped(std::int64_t{document.SelStart} - FirstChar);
    const std::int32_t sE = Clamped(std::int64_t{document.SelEnd} - FirstChar);
    std::int32_t ly = y;
    for (LineRec& line : Lines) {
        // A line that a page end would cut goes to the next page; one taller than a page is
        // drawn and cut.
        if (document.PrintMode && std::int64_t{ly} + line.FullHeight > document.PageBreakY &&
            line.FullHeight < clipRect.Height()) {
            // min() keeps the earliest break if an earlier section already lowered PageBreakY. The
            // loop stops, so the rest of the paragraph starts the next page.
            document.PageBreakY = std::min(document.PageBreakY, ly);
            break;
        }
        // In print, a line that belongs wholly to the page before is not drawn again.
        const bool before =
            document.PrintMode &&
            document.LiesAbove(std::int64_t{ly} - document.ScrollY + line.FullHeight, clipRect);
        if (!before) PaintLine(canvas, box, ly, line, sS, sE);
        ly = Clamped(std::int64_t{ly} + line.LineHeight());
    }
    return bottom;
}

// Works out tb, the text bottom, as ly + SpaceAbove + TextHeight, and puts the baseline DescentPx
// above it. For example, ly 40, SpaceAbove 2, TextHeight 16 and Descent 4 give tb 58 and baseline
// 54. px advances across images, controls and text runs in turn.
void TSection::PaintLine(Canvas& canvas, const TPaintBox& box, std::int32_t ly, LineRec& line,
                         std::int32_t sS, std::int32_t sE) {
    const TSectionList& document = *Document;
    const std::int32_t s = document.ScrollY;
    const std::int32_t tb = Clamped(std::int64_t{ly} + line.SpaceAbove + line.TextHeight);
    const std::int32_t baseline = tb - line.DescentPx;
    if (&line == &Lines.front()) PaintMarker(canvas, box.X, line, tb);
    std::int32_t px = Clamped(std::int64_t{box.X} + line.StartX);
    // PaintX and PaintY are kept in document coordinates, without the scroll, for later hit tests.
    line.PaintX = px;
    line.PaintY = tb - line.TextHeight;
    // Inverse video is shown only on the screen and only for a non-empty selection.
    const bool showSelection = !document.PrintMode && sE > sS;
    bool first = true;
    const std::int32_t end = line.TextStart + line.CharCount;
    for (std::int32_t p = line.TextStart; p < end;) {
        const TParagraphItem item = ItemAt(p);
        const TFontObj& run = *item.Run;
        canvas.SetFont(run.Font);
        if (item.Kind == TParagraphItem::TKind::Image) {
            TImageObj& image = *item.Image;
            if (image.Floats()) {
                // Placed at the top of this line when nothing preceded it, else below it.
                image.PaintImage(canvas, Clamped(std::int64_t{box.X} + image.FloatX), run, baseline,
                                 first ? ly : tb);
            } else {
                // An inline image's top sits at the line's text top, and it pushes the following
                // items right by its BoxWidth.
                image.PaintImage(canvas, px, run, baseline, tb - line.TextHeight);
                px = Clamped(std::int64_t{px} + image.BoxWidth);
                first = false;
            }
            ++p;
        } else if (item.Kind == TParagraphItem::TKind::Control) {
            TFormControlObj& control = *item.Control;
            control.Shown = true;
            // A baseline-aligned control is raised by the descent so its bottom rests on the
            // baseline. Controls are placed in screen coordinates, hence the subtraction of s.
            const std::int32_t lift = control.BaselineAligned() ? line.DescentPx : 0;
            control.Place(px, Clamped(std::int64_t{tb} - lift - control.Height() - s));
            px = Clamped(std::int64_t{px} + control.Width());
            first = false;
            ++p;
        } else {
            // Text runs are split at selection boundaries so each piece is drawn wholly selected
            // or not. For example, with p 10, sS 12, sE 20 and a 15-char run, the first piece is 2
            // chars unselected. The next, at p 12, is 8 chars selected.
            std::int32_t count = std::min(item.Length, end - p);
            bool selected = false;
            if (showSelection) {
                selected = sS <= p && p < sE;
                const std::int32_t lasts = selected ? sE - p : p < sS ? sS - p : kNoBoundary;
                count = std::min(count, lasts);
            }
            px = PaintText(canvas, box, ly, tb, line, run, p, count, px, selected);
            first = false;
            p += count;
        }
    }
}

// For a selected run, the brush takes the font colour and the text takes the document background,
// which inverts the run. Print forces black text. The result is px advanced by the text width less
// the overhang.
std::int32_t TSection::PaintText(Canvas& canvas, const TPaintBox& box, std::int32_t ly,
                                 std::int32_t tb, const LineRec& line, const TFontObj& run,
                                 std::int32_t p, std::int32_t count, std::int32_t px,
                                 bool selected) {
    const TSectionList& document = *Document;
    const std::int32_t s = document.ScrollY;
    if (selected) {
        canvas.SetBkMode(platform::BkMode::Opaque);
        canvas.Brush.Style = platform::BrushStyle::Solid;
        canvas.Brush.Color = run.Font.Color();
        canvas.SetFontColor(document.BackgroundColor);
    } else {
        canvas.SetBkMode(platform::BkMode::Transparent);
    }
    if (document.PrintMode) canvas.SetFontColor(platform::kClBlack);
    const std::string_view text = std::string_view(Text).substr(p, count);
    const std::int32_t x = px - run.OverhangPx / 2;
    const std::int64_t baseline = std::int64_t{tb} - line.DescentPx - s;
    // Preformatted text is clipped to its line's band, from ly to tb, across ClipWidth, and
    // ignores ScriptOffset. Other text is drawn unclipped at the baseline shifted by ScriptOffset.
    if (IsPreFormated()) {
        const platform::Rect clip{box.X, Clamped(std::int64_t{ly} - s),
                                  Clamped(std::int64_t{box.X} + box.ClipWidth),
                                  Clamped(std::int64_t{tb} - s)};
        canvas.TextRect(clip, x, Clamped(baseline), text);
    } else {
        canvas.TextOut(x, Clamped(baseline + run.ScriptOffset()), text);
    }
    return Clamped(std::int64_t{px} + canvas.TextWidth(text) - run.OverhangPx);
}
