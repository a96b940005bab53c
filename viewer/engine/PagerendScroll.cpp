// Scroll bars, keys, the wheel, resizing, double-buffered painting and the frame of the viewer.
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "Pagerend.h"
#include "platform/core/ScopeExit.h"
#include "platform/dialogs/Guard.h"
#include "platform/draw/QtCanvas.h"
#include "platform/draw/QtDraw.h"

namespace {

// Counted twice into the document width when the horizontal range is sized. PaintDocument also
// uses it as the x at which the document's left edge lies before the horizontal scroll is
// subtracted.
constexpr std::int32_t kMargin = 10;     // on each side of the document
constexpr std::int32_t kPreClip = 1300;  // the width pre-formatted text is clipped to
constexpr int kWheelLines = 3;

}  // namespace

T32ScrollBar::T32ScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setSingleStep(SmallChange);
}

// The bar's range 0..max with a page of page - 1 view rows: the top of the view goes from 0 to
// max - (page - 1), and a page step is LargeChange.
void T32ScrollBar::SetParams32(std::int32_t pos, std::int32_t page, std::int32_t min,
                               std::int32_t max) {
    const bool same = pos == FPosition && page == FPage && min == FMin && max == FMax;
    FPosition = pos;
    FPage = page;
    FMin = min;
    FMax = max;
    // Worked example: for a document 1000 high in a panel 400 high, PlaceScrollBars passes page
    // 401 and max 1000. That gives last = 1000 - 401 + 1 = 600, the same top limit that ScrollToY
    // clamps to. A page of zero or less counts as 1.
    const std::int32_t last = std::max(min, max - std::max(page, 1) + 1);
    // Signals are blocked so that changing the range and value here sends nothing to whatever
    // listens to the bar.
    blockSignals(true);
    setRange(min, last);
    setPageStep(std::max(1, LargeChange));
    setSingleStep(SmallChange);
    // The stored FPosition keeps pos as given, while the bar's own value is clamped into the new
    // range.
    setValue(std::clamp(pos, min, last));
    blockSignals(false);
    (void)same;
}

TPaintPanel::TPaintPanel(TPagerender& viewer) : QWidget(&viewer), Viewer(viewer) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TPaintPanel::DrawBackground(platform::Canvas& canvas) {
    // Without a usable picture, the background is filled with the panel's Color, marked
    // palette-relative.
    canvas.Brush.Color = Color | platform::kPaletteRelative;
    canvas.Brush.Style = platform::BrushStyle::Solid;
    const platform::Rect clip = canvas.ClipRect();
    TSectionList& document = Viewer.Document();
    const platform::Bitmap* picture =
        document.ImagesShown && !document.PrintMode ? document.BackgroundImage : nullptr;
    // A picture without pixels cannot be tiled: the page colour then.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        canvas.FillRect(clip);
        return;
    }
    // Worked example: with ScrollY 250 and a tile 100 high, the first row starts at (250/100)*100
    // - 250 = -50, and the next rows start at 50 and 150. This keeps the tiles fixed to the
    // document as it scrolls, and the horizontal loop does the same with the bar's value. The
    // arithmetic is done in 64 bits.
    const std::int64_t w = picture->Width(), h = picture->Height();
    const std::int64_t s = document.ScrollY, p = Viewer.HorzBar().value();
    for (std::int64_t y = (s / h) * h - s; y < clip.Bottom; y += h)
        for (std::int64_t x = (p / w) * w - p; x < clip.Right; x += w)
            canvas.StretchDraw({static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w),
                                static_cast<int>(y + h)},
                               *picture, platform::RasterOp::Copy);
}

void TPaintPanel::paintEvent(QPaintEvent* event) {
    // Nothing is painted while the document is being arranged.
    if (Viewer.Arranging()) return;
    const QRect band = event->rect();
    // The offscreen bitmap is reused while the exposed band keeps its size and is replaced when
    // the size changes.
    if (FPicture.Width() != band.width() || FPicture.Height() != band.height())
        FPicture = platform::Bitmap(band.width(), band.height());
    {
        platform::QtCanvas canvas(FPicture);
        // The origin moves to the band's corner, so drawing in panel coordinates lands at the
        // bitmap's own 0,0.
        canvas.SetWindowOrg(band.left(), band.top());
        // PaintDocument paints only through this pointer. The detach resets it when the block
        // ends, so a call outside a paint event draws nothing.
        OffscreenCanvas = &canvas;
        const platform::ScopeExit detach([this] { OffscreenCanvas = nullptr; });
        platform::RunGuarded([&] {
            DrawBackground(canvas);
            Viewer.PaintDocument();
        });
    }
    // The bitmap is copied onto the panel after its canvas has been destroyed at the end of the
    // block above.
    QPainter(this).drawImage(band.topLeft(), platform::ToQImage(FPicture));
}

void TPaintPanel::mousePressEvent(QMouseEvent* event) {
    // The panel never takes focus, so a click hands focus to the viewer, which handles the keys.
    Viewer.setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TPagerender::PaintDocument() {
    if (FArranging || !FPaintPanel->OffscreenCanvas) return;
    // The x offset kMargin - value moves the document left by exactly the horizontal scroll. For
    // example, a bar value of 30 puts its left edge at -20.
    FDocument->Paint(*FPaintPanel->OffscreenCanvas,
                     {kMargin, 1, FPaintPanel->width(), FPaintPanel->height()}, kPreClip,
                     kMargin - FHorzBar->value(), 0);
}

std::int32_t TPagerender::PanelHeight() const { return FPaintPanel->height(); }

void TPagerender::PlaceScrollBars() {
    const std::int32_t w = width(), h = height(), b = FBarSize, d = FDocHeight;
    const std::int64_t m = std::int64_t{FDocWidth} + 2 * kMargin;
    // The frame is one pixel on each side unless the border style is none.
    const std::int32_t f = FBorderStyle == THTMLBorderStyle::htNone ? 0 : 1;
    const bool vertical =
        FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
    const bool horizontal =
        FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
    // Worked example: with w 500, h 400, b 16, d 390, m 520 and ssBoth, the first test fails (390
    // < 398). The document is wider than 484, though, so a horizontal bar will take 16 rows, and
    // 390 >= 382 then calls for the vertical bar too.
    const bool v =
        vertical &&
        (d >= h - 2 || (FScrollBars == TScrollStyle::ssBoth && d >= h - 2 - b && m > w - b));
    // The horizontal bar is needed when the document and its margins are wider than the viewer, or
    // wider than what is left once the vertical bar has taken its width.
    const bool z = horizontal && (m > w || (v && m > w - b));
    const std::int32_t pw = v ? w - b : w;
    // The panel sits inside the frame and shrinks by the width of each bar that is shown. A viewer
    // too small for that leaves a zero size, never a negative one.
    FPaintPanel->setGeometry(f, f, std::max(0, pw - 2 * f), std::max(0, (z ? h - b : h) - 2 * f));
    const std::int32_t panelHeight = FPaintPanel->height();

    FHorzBar->setVisible(z);
    FHorzBar->setGeometry(f, h - b - f, std::max(0, pw - f), b);
    FHorzBar->setPageStep(std::max(1, pw - kLayoutMargin));
    // Worked example: with m 520 and pw 484 the range is 0..36. A document narrower than the panel
    // gives a range of 0.
    FHorzBar->setRange(
        0, static_cast<int>(std::max<std::int64_t>(0, std::max<std::int64_t>(m, pw - 2 * f) - pw)));

    FVertBar->setGeometry(w - b - f, f, b, panelHeight);
    // A page step is one line less than the panel, so a page down keeps the last line of the old
    // view in sight.
    FVertBar->LargeChange = panelHeight - FVertBar->SmallChange;
    FVertBar->setVisible(v);
    // A page of panelHeight + 1 makes the bar's top limit d - panelHeight, which is what ScrollToY
    // and ScrollBy clamp to.
    FVertBar->SetParams32(FVertBar->Position32(), panelHeight + 1, 0, d);
    FDocument->SetScrollY(FVertBar->Position32());
}

void TPagerender::ScrollToY(std::int32_t y) {
    // The upper limit is applied first and 0 last, so a document shorter than the panel always
    // lands at 0. For example, with d 300 and a panel 400 high, min(y, -100) becomes 0.
    const std::int32_t position = std::max(std::min(y, FDocHeight - PanelHeight()), 0);
    FVertBar->SetPosition32(position);
    FDocument->SetScrollY(position);
    // Both the viewer and the panel are repainted, so the frame and the document are painted
    // again.
    update();
    FPaintPanel->update();
}

// A move by one line scrolls what is shown and paints only the uncovered strip.
void TPagerender::ScrollBy(std::int32_t newPosition) {
    const std::int32_t old = FVertBar->Position32();
    // The new position is clamped to the same range that the bar allows.
    newPosition = std::min(std::max(newPosition, 0), std::max(0, FDocHeight - PanelHeight()));
    FVertBar->SetPosition32(newPosition);
    FDocument->SetScrollY(newPosition);
    // When the move is exactly one line, the pixels on screen are shifted by old - newPosition, up
    // when scrolling down. Any other distance repaints the whole panel.
    if (std::abs(old - newPosition) == FVertBar->SmallChange)
        FPaintPanel->scroll(0, old - newPosition);
    else
        FPaintPanel->update();
}

// The painting reads the horizontal bar's value itself, so a change only needs a repaint.
void TPagerender::ScrollHorizontally(int) { FPaintPanel->update(); }

void TPagerender::keyPressEvent(QKeyEvent* event) {
    const std::int32_t old = FVertBar->Position32();
    std::int32_t next = old;
    switch (event->key()) {
        case Qt::Key_PageUp:
            next = old - FVertBar->LargeChange;
            break;
        case Qt::Key_PageDown:
            next = old + FVertBar->LargeChange;
            break;
        case Qt::Key_End:
            // End asks for the document's full height, and ScrollBy clamps that to the last full
            // view.
            next = FDocHeight;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_Up:
            next = old - FVertBar->SmallChange;
            break;
        case Qt::Key_Down:
            next = old + FVertBar->SmallChange;
            break;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            // Left and Right move 15 pixels sideways, kept within the bar's range, without
            // touching the vertical position.
            const int step = event->key() == Qt::Key_Left ? -15 : 15;
            FHorzBar->setValue(std::clamp(FHorzBar->value() + step, 0, FHorzBar->maximum()));
            return;
        }
        default:
            // Keys not handled here go to the base widget.
            return QWidget::keyPressEvent(event);
    }
    ScrollBy(std::max(next, 0));
}

// Three lines a notch, as every viewer here scrolls; the parts of a notch that touchpads send
// add up. A wheel that tilts, or any wheel with Shift held, scrolls sideways.
void TPagerender::wheelEvent(QWheelEvent* event) {
    event->accept();
    QPoint delta = event->angleDelta();
    // With Shift held and no sideways part, the vertical turn is moved to x, so it scrolls
    // sideways.
    if (event->modifiers() & Qt::ShiftModifier && delta.x() == 0) delta = {delta.y(), 0};
    FWheelRest += delta;
    // A notch is 120 units. Worked example: three touchpad steps of 40 leave a rest of 40, then
    // 80, then 120, which makes one notch and a rest of 0. Division truncates toward zero, so a
    // rest of -50 waits with its sign.
    const int across = FWheelRest.x() / 120, notches = FWheelRest.y() / 120;
    FWheelRest -= QPoint(across, notches) * 120;
    if (across != 0)
        FHorzBar->setValue(
            std::clamp(FHorzBar->value() - across * kWheelLines * FHorzBar->singleStep(), 0,
                       FHorzBar->maximum()));
    if (notches != 0)
        ScrollBy(
            std::max(0, FVertBar->Position32() - notches * kWheelLines * FVertBar->SmallChange));
}

void TPagerender::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    platform::RunGuarded([this] { FollowSize(); });
}

void TPagerender::FollowSize() {
    // A width change that arrives while the viewer is busy is noted as pending. Until then only
    // the bars and the panel are placed, and the document is not laid out again.
    FResizePending = FBusy && width() != FLastWidth;
    if (width() == FLastWidth || FBusy) {
        PlaceScrollBars();
    } else {
        // A new width lays the document out again, keeping the position it showed. It also
        // remembers the width so that height-only resizes skip the new layout.
        FPaintPanel->EraseNext = true;
        RearrangeKeepPosition(Position());
        FLastWidth = width();
    }
    // A panel taller than the document shows it from the top. Otherwise the current position is
    // clamped again, because the panel's height may have changed.
    if (PanelHeight() > FDocHeight)
        SetPosition(0);
    else
        ScrollToY(FVertBar->Position32());
    // The horizontal value is pulled back inside a range that may have shrunk.
    FHorzBar->setValue(std::min(FHorzBar->value(), FHorzBar->maximum()));
}

void TPagerender::paintEvent(QPaintEvent*) {
    // The frame shows for the single style, or for the focused style only while the viewer has
    // focus.
    const bool visible = (FBorderStyle == THTMLBorderStyle::htFocused && hasFocus()) ||
                         FBorderStyle == THTMLBorderStyle::htSingle;
    QPainter painter(this);
    // Unfocused, the frame takes the control's own colour and disappears into it.
    const QColor frame = platform::ToQColor(visible ? platform::kClBtnText : platform::kClBtnFace);
    painter.setPen(frame);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void TPagerender::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A focus change repaints the viewer so the frame follows the focus.
    update();
}

void TPagerender::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
