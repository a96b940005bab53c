// What lies under a point of a laid-out paragraph, where a position is, searching its text and
// handing its selected text to the document's sink.
#include <algorithm>
#include <string>

#include "HTMLUn2/SelTextCount.h"
#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "platform/core/Text.h"

using platform::Canvas;

// The line holding Y (relative to the paragraph), its top and the characters before it.
TSection::LineAt TSection::LineAtY(std::int32_t y) const {
    // Sums run in 64 bits, so many tall lines cannot overflow before clamping.
    std::int64_t top = 0, before = 0;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::int64_t bottom = top + Lines[i].LineHeight();
        // Returns the first line whose bottom lies below y: with heights 20 and 20, y 25 gives
        // index 1 and top 20.
        if (bottom > y) return {static_cast<std::int32_t>(i), Clamped(top), Clamped(before)};
        top = bottom;
        before += Lines[i].CharCount;
    }
    // Below the last line, or with no lines at all, Index stays -1.
    return {};
}

TCaretHit TSection::CharAtPoint(Canvas& canvas, std::int32_t x, std::int32_t y) {
    const LineAt at = LineAtY(y);
    if (at.Index < 0) return {};
    const LineRec& line = Lines[static_cast<std::size_t>(at.Index)];
    TCaretHit hit;
    hit.CaretHeight = line.TextHeight;
    // The caret starts below the line's SpaceAbove, at the text, and is as tall as TextHeight.
    hit.CaretY = Clamped(std::int64_t{at.Top} + line.SpaceAbove);
    const std::int32_t start = FirstChar + at.CharsBefore;
    // A point left of the painted line puts the caret at the line's first position.
    if (x < line.PaintX) {
        hit.Position = start;
        return hit;
    }
    const std::int32_t room = Clamped(std::int64_t{x} - line.PaintX);
    std::int32_t n = CharsInWidth(canvas, room, line.TextStart, line.CharCount);
    // Widths of images reach the end of the range: the caret stops there.
    const std::int64_t w = TextWidth(canvas, line.TextStart, n, false);
    std::int64_t caretX = line.PaintX + w;
    if (n < line.CharCount) {
        // Past the middle of the next character the caret goes after it.
        const std::int32_t next = TextWidth(canvas, line.TextStart + n, 1, false);
        // With w 30 and a next character 8 wide, a room of 35 passes 34, so the caret moves after
        // that character.
        if (room > w + next / 2) {
            ++n;
            caretX += next;
        }
    }
    hit.CaretX = Clamped(caretX);
    hit.Position = start + n;
    return hit;
}

std::optional<platform::Point> TSection::CharToPoint(Canvas& canvas, std::int32_t position) {
    std::int32_t r = position - FirstChar;
    if (Text.empty() || r < 0 || r > CharCount) return std::nullopt;
    // Unlike the hit tests, the result is in cell coordinates: Top plus the heights of the lines
    // before, and StartX plus the width of the text before it.
    std::int64_t y = Top;
    for (const LineRec& line : Lines) {
        if (line.CharCount <= r) {
            y += line.LineHeight();
            r -= line.CharCount;
            continue;
        }
        return platform::Point{
            Clamped(std::int64_t{TextWidth(canvas, line.TextStart, r, false)} + line.StartX),
            Clamped(y)};
    }
    return std::nullopt;
}

bool TSection::ImageLinkAt(std::int32_t x, std::int32_t y,
                           std::unique_ptr<TUrlTarget>& target) const {
    // Y comes relative to the block, but the images are looked up in cell coordinates, so Top is
    // added.
    const std::optional<TImageHit> hit =
        InlineImages.ImageAtPoint(x, Clamped(std::int64_t{y} + Top));
    if (!hit) return false;
    // An image map is left to fill Target; true is returned whatever it finds, so the text is not
    // tested.
    if (hit->Map) {
        hit->Map->HitTest(hit->XIn, hit->YIn, target);
        return true;
    }
    const TUrlTarget& link = FontRuns.FontObjAt(hit->StartIndex)->Link;
    if (link.Url.empty()) return true;
    target = std::make_unique<TUrlTarget>(link);
    // A server-side map gets the point inside the image appended: "?12,7" for x 12 and y 7.
    if (hit->IsMap)
        target->Url.append("?")
            .append(std::to_string(hit->XIn))
            .append(",")
            .append(std::to_string(hit->YIn));
    return true;
}

bool TSection::LinkAt(Canvas& canvas, std::int32_t x, std::int32_t y,
                      std::unique_ptr<TUrlTarget>& target) {
    // An image under the point answers alone; the text is not tested.
    if (ImageLinkAt(x, y, target)) return target != nullptr;
    const LineAt at = LineAtY(y);
    if (at.Index < 0) return false;
    const LineRec& line = Lines[static_cast<std::size_t>(at.Index)];
    if (x < line.PaintX) return false;
    const std::int32_t n = CharsInWidth(canvas, Clamped(std::int64_t{x} - line.PaintX),
                                        line.TextStart, line.CharCount);
    // A point past the line's last character is on no link.
    if (n >= line.CharCount) return false;
    const TUrlTarget& link = FontRuns.FontObjAt(line.TextStart + n)->Link;
    if (link.Url.empty()) return false;
    target = std::make_unique<TUrlTarget>(link);
    return true;
}

std::int32_t TSection::SearchText(std::int32_t from, std::string_view what, bool matchCase) {
    // A from at or past this block's end finds nothing here; a from before the block searches from
    // its first character.
    if (Text.empty() || what.empty() || std::int64_t{from} >= std::int64_t{FirstChar} + CharCount)
        return -1;
    const std::string_view text(Text);
    const std::size_t s = from > FirstChar ? static_cast<std::size_t>(from - FirstChar) : 0;
    if (matchCase) {
        const std::size_t found = text.find(what, s);
        return found == std::string_view::npos ? -1 : FirstChar + static_cast<std::int32_t>(found);
    }
    // The case-blind search compares at most 255 characters, and tests the first character in both
    // cases before comparing the rest.
    const std::string_view wanted = what.substr(0, 255);
    const char lo = platform::Cp1252Lower(wanted[0]), up = platform::Cp1252Upper(wanted[0]);
    for (std::size_t i = s; i + wanted.size() <= text.size(); ++i) {
        if (text[i] != lo && text[i] != up) continue;
        if (platform::SameIgnoringCase(text.substr(i, wanted.size()), wanted))
            return FirstChar + static_cast<std::int32_t>(i);
    }
    return -1;
}

void TSection::CollectSelectedText() {
    SelTextCount* sink = Document ? Document->TextSink : nullptr;
    if (!sink) return;
    // Selection bounds relative to the paragraph's text, kept in 64 bits.
    const std::int64_t sS = std::int64_t{Document->SelStart} - FirstChar;
    const std::int64_t sE = std::int64_t{Document->SelEnd} - FirstChar;
    for (const LineRec& line : Lines) {
        const std::int64_t ls = line.TextStart;
        // Lines wholly outside the selection are skipped.
        if (ls >= sE || ls + line.CharCount < sS) continue;
        const std::int64_t from = std::max<std::int64_t>(0, sS - ls);
        const std::int64_t to = std::min<std::int64_t>(sE - ls, line.CharCount);
        if (from == 0)  // the indentation as text
            for (std::int32_t k = 0; k < line.StartX / kLevelIndent; ++k) sink->AddText("   ", 3);
        if (to > from) sink->AddText(Text.data() + ls + from, static_cast<int>(to - from));
        // A line selected up to its end is followed by a line break.
        if (to == line.CharCount) AddTextCR(*sink, nullptr, 0);
    }
}
