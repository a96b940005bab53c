/*
 * Draws the marker of a list item to the left of its first line, and copies items for another
 * document. The constructors fix ItemKind, and PaintMarker turns the paint X into the marker's
 * right edge by adding LeftAtTop. It then chooses the number for Numbered items, or the bullet for
 * Bulleted ones unless MarkerHidden is set; Definition items draw nothing. Each Duplicate goes
 * through the copy constructor, which copies the paragraph part together with MarkerHidden.
 */
#include "Htmlsubs/ListItems.h"

#include <string>

#include "Htmlsubs/SectionList.h"

using platform::Canvas;
using platform::TColor;

TUListItem::TUListItem(std::int32_t level, const TMyFont& font, const TUrlTarget* link,
                       const TTextStyle& style)
    : TSection(level, font, link, TAlignment::Left, style) {
    // Set after the base constructor, which leaves the kind Plain; the ordered and definition
    // constructors overwrite it again.
    ItemKind = TItemKind::Bulleted;
}

TUListItem::TUListItem(const TUListItem& source, TSectionList& document)
    : TSection(source, document), MarkerHidden(source.MarkerHidden) {}

std::unique_ptr<TSectionBase> TUListItem::Duplicate(TSectionList& document) const {
    return std::unique_ptr<TSectionBase>(new TUListItem(*this, document));
}

TOListItem::TOListItem(std::int32_t level, std::int32_t number, const TMyFont& font,
                       const TUrlTarget* link, const TTextStyle& style)
    : TUListItem(level, font, link, style) {
    ItemNumber = number;
    // Replaces the Bulleted kind the base constructor gave, so PaintMarker draws ItemNumber
    // instead of a bullet.
    ItemKind = TItemKind::Numbered;
}

std::unique_ptr<TSectionBase> TOListItem::Duplicate(TSectionList& document) const {
    return std::unique_ptr<TSectionBase>(new TOListItem(*this, document));
}

TDListItem::TDListItem(std::int32_t level, const TMyFont& font, const TUrlTarget* link,
                       const TTextStyle& style)
    : TUListItem(level, font, link, style) {
    ItemKind = TItemKind::Definition;
}

std::unique_ptr<TSectionBase> TDListItem::Duplicate(TSectionList& document) const {
    return std::unique_ptr<TSectionBase>(new TDListItem(*this, document));
}

void TUListItem::PaintMarker(Canvas& canvas, std::int32_t x, const LineRec& line, std::int32_t tb) {
    const std::int32_t mx = Clamped(std::int64_t{LeftAtTop} + x);
    if (ItemKind == TItemKind::Numbered)
        PaintNumber(canvas, mx, line, tb);
    else if (ItemKind == TItemKind::Bulleted && !MarkerHidden)
        PaintBullet(canvas, mx, line, tb);
}

// The number ends 5 pixels left of the text.
void TUListItem::PaintNumber(Canvas& canvas, std::int32_t mx, const LineRec& line,
                             std::int32_t tb) {
    canvas.SetFont(MarkerFont);
    // The number and a period, cut to at most 7 characters: 12 gives "12.".
    const std::string text = (std::to_string(ItemNumber) + ".").substr(0, 7);
    canvas.SetBkMode(platform::BkMode::Transparent);
    // With baseline alignment the Y below is the baseline: the line's bottom tb, less the font's
    // descent, moved by the scroll.
    canvas.SetTextAlign(platform::TextAlign::Baseline);
    // Right-aligned by its measured width: with mx 40 and a width of 14, the text starts at 21.
    canvas.TextOut(Clamped(std::int64_t{mx} - 5 - canvas.TextWidth(text)),
                   Clamped(std::int64_t{tb} - line.DescentPx - Document->ScrollY), text);
}

// A disc coloured by level on light pages, a ring in the text colour on others.
void TUListItem::PaintBullet(Canvas& canvas, std::int32_t mx, const LineRec& line,
                             std::int32_t tb) {
    const TSectionList& document = *Document;
    const TColor background = document.BackgroundColor;
    const TColor rgb = platform::ColorToRGB(background);
    // The button face is compared as given; white and silver are compared after conversion to RGB,
    // so system colours that resolve to them also count as light.
    if (background == platform::kClBtnFace || rgb == platform::kClWhite ||
        rgb == platform::kClSilver) {
        constexpr TColor kLevelColours[] = {platform::kClRed, platform::kClNavy,
                                            platform::kClMaroon};
        // Levels 0 to 5 cycle through the three colours by ListLevel % 3, so level 3 is red again;
        // other levels keep the canvas's current colours.
        if (ListLevel >= 0 && ListLevel <= 5) {
            canvas.Brush.Color = canvas.Pen.Color = kLevelColours[ListLevel % 3];
        }
        canvas.Brush.Style = platform::BrushStyle::Solid;
    } else {
        canvas.Pen.Color = document.BaseFontColor;
        canvas.Brush.Style = platform::BrushStyle::Clear;
    }
    // The box spans cx-2 to cx+3, a 5-pixel circle centred 8 pixels left of mx and halfway up the
    // text height.
    const std::int64_t cx = std::int64_t{mx} - 8;
    const std::int64_t cy = std::int64_t{tb} - line.TextHeight / 2 - document.ScrollY;
    canvas.Ellipse({Clamped(cx - 2), Clamped(cy - 2), Clamped(cx + 3), Clamped(cy + 3)});
    // Brush and pen are reset to the page background and text colour for whatever is drawn next.
    canvas.Brush.Color = background;
    canvas.Brush.Style = platform::BrushStyle::Solid;
    canvas.Pen.Color = document.BaseFontColor;
}
