#include "platform/draw/QtCanvas.h"

#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cstdlib>

#include "platform/draw/FontCache.h"
#include "platform/draw/QtDraw.h"

namespace platform {
namespace {

QPainter::CompositionMode ToQt(RasterOp op) {
    switch (op) {
        case RasterOp::And:
            return QPainter::RasterOp_SourceAndDestination;
        case RasterOp::Or:
            return QPainter::RasterOp_SourceOrDestination;
        case RasterOp::Copy:
            break;
    }
    return QPainter::CompositionMode_SourceOver;
}

bool IsRaster(const QPainter& painter) {
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
}

// Edges anywhere in the range (a picture as wide as the range, scrolled left) are held near the
// device, so that the width between them is an int.
QRect Held(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    const int l = HeldNear(left), t = HeldNear(top);
    return QRect(l, t, HeldNear(right) - l, HeldNear(bottom) - t);
}

QRect ToQRect(const Rect& rect) { return Held(rect.Left, rect.Top, rect.Right, rect.Bottom); }

// The band of text width pixels wide from x and y, which may lie anywhere in the range.
QRect TextBand(std::int64_t x, std::int64_t y, int width, int height) {
    return Held(x, y, x + width, y + height);
}

// GDI draws a shape's outline inside its rectangle and leaves the right and bottom edges
// out; Qt's aliased outline of a w x h rectangle covers w + 1 pixels.
QRect ShapeRect(const Rect& rect) {
    return Held(rect.Left, rect.Top, std::int64_t{rect.Right} - 1, std::int64_t{rect.Bottom} - 1);
}

}  // namespace

QtCanvas::QtCanvas(Bitmap& bitmap) : QtCanvas(ToWritableQImage(bitmap), OwnTarget{}) {}

QtCanvas::QtCanvas(QImage target, OwnTarget)
    : FTarget(std::move(target)),
      FOwnPainter(std::make_unique<QPainter>(&FTarget)),
      FPainter(FOwnPainter.get()),
      FRaster(true),
      FMonochrome(FTarget.depth() == 1) {}

QtCanvas::QtCanvas(QPaintDevice& device)
    : FOwnPainter(std::make_unique<QPainter>(&device)),
      FPainter(FOwnPainter.get()),
      FRaster(IsRaster(*FPainter)),
      FMonochrome(device.depth() == 1) {}

QtCanvas::QtCanvas(QPainter& painter, bool monochrome)
    : FPainter(&painter), FRaster(IsRaster(painter)), FMonochrome(monochrome) {}

QtCanvas::~QtCanvas() { Flush(); }

QTransform QtCanvas::Mapping() const {
    const double sx = static_cast<double>(GetViewportExt().Cx) / GetWindowExt().Cx;
    const double sy = static_cast<double>(GetViewportExt().Cy) / GetWindowExt().Cy;
    return QTransform(sx, 0, 0, sy, -GetWindowOrg().X * sx, -GetWindowOrg().Y * sy);
}

QPainter& QtCanvas::Prepared() {
    Flush();
    const QTransform mapping = Mapping();
    if (FPainter->worldTransform() != mapping) FPainter->setWorldTransform(mapping);
    return *FPainter;
}

const MeasuredFont& QtCanvas::Measured() {
    if (FFontSerial != FontSerial()) {
        FMeasured = &platform::Measured(GetFont());
        FFontSerial = FontSerial();
    }
    return *FMeasured;
}

void QtCanvas::SetShapePenAndBrush(QPainter& painter) const {
    if (Pen.Style == PenStyle::Clear)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
    if (Brush.Style == BrushStyle::Clear)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(ToQColor(Brush.Color));
}

void QtCanvas::LineTo(int x, int y) {
    QPainter& painter = Prepared();
    const Point from = PenPos();
    MoveTo(x, y);
    const int dx = x - from.X, dy = y - from.Y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (Pen.Style == PenStyle::Clear || steps == 0) return;
    // One step short along the longer axis leaves the end point out, as GDI does.
    const QPoint end(from.X + qRound(dx * (steps - 1.0) / steps),
                     from.Y + qRound(dy * (steps - 1.0) / steps));
    painter.setPen(QPen(ToQColor(Pen.Color), Pen.Width));
    painter.drawLine(QPoint(from.X, from.Y), end);
}

void QtCanvas::Rectangle(const Rect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    QPainter& painter = Prepared();
    SetShapePenAndBrush(painter);
    painter.drawRect(ShapeRect(rect));
}

void QtCanvas::Ellipse(const Rect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    QPainter& painter = Prepared();
    SetShapePenAndBrush(painter);
    painter.drawEllipse(ShapeRect(rect));
}

void QtCanvas::FillRect(const Rect& rect) {
    if (Brush.Style == BrushStyle::Clear) return;
    Prepared().fillRect(ToQRect(rect), ToQColor(Brush.Color));
}

void QtCanvas::FillRegion(const Region& region) {
    if (Brush.Style == BrushStyle::Clear) return;
    QPainter& painter = Prepared();
    for (const QRect& rect : ToQRegion(region)) painter.fillRect(rect, ToQColor(Brush.Color));
}

// Each glyph at the sum of the advances before it, as GDI places them. A clip costs the painter
// a state of its own: it is set only where some ink could reach outside it.
void QtCanvas::DrawText(int x, int y, std::string_view text, const Rect* clip) {
    QPainter& painter = Prepared();
    const MeasuredFont& font = Measured();
    // A line may start anywhere in the range: its arithmetic is wide.
    const std::int64_t top =
        GetTextAlign() == TextAlign::Top ? y : std::int64_t{y} - font.Metric.TmAscent;
    const std::int64_t baseline = top + font.Metric.TmAscent;
    const int width = font.Extent(text);
    const bool clipped = clip && !clip->Contains(font.Marks(x, baseline, width));
    if (clipped) {
        painter.save();
        painter.setClipRect(ToQRect(*clip),
                            painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (GetBkMode() == BkMode::Opaque)
        painter.fillRect(TextBand(x, top, width, font.Metric.TmHeight), ToQColor(Brush.Color));
    const QColor color = ToQColor(GetFont().Color());
    DrawGlyphs(painter, font, x, baseline, text, color);
    // Underline and strike-out span the whole extent, as GDI draws them.
    if (GetFont().Style() & fsUnderline)
        painter.fillRect(TextBand(x, baseline + font.UnderlinePos, width, font.LineWidth), color);
    if (GetFont().Style() & fsStrikeOut)
        painter.fillRect(TextBand(x, baseline - font.StrikeOutPos, width, font.LineWidth), color);
    if (clipped) painter.restore();
}

// The lists are kept from call to call: a screen of text draws hundreds of runs.
void QtCanvas::DrawGlyphs(QPainter& painter, const MeasuredFont& font, std::int64_t x,
                          std::int64_t baseline, std::string_view text, const QColor& color) {
    FGlyphs.clear();
    FPositions.clear();
    std::int64_t pen = x;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (font.Inked[code]) {
            FGlyphs.push_back(font.Glyph[code]);
            FPositions.push_back(QPointF(static_cast<qreal>(pen), static_cast<qreal>(baseline)));
        }
        pen += font.Advance[code];
    }
    if (FGlyphs.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(font.Raw);
    run.setGlyphIndexes(FGlyphs);
    run.setPositions(FPositions);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

void QtCanvas::TextOut(int x, int y, std::string_view text) { DrawText(x, y, text, nullptr); }

void QtCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
    DrawText(x, y, text, &clip);
}

Size QtCanvas::TextExtent(std::string_view text) {
    const MeasuredFont& font = Measured();
    return {font.Extent(text), font.Metric.TmHeight};
}

TextMetric QtCanvas::GetTextMetrics() { return Measured().Metric; }

TextMetric QtCanvas::MetricsOf(const Font& font) { return platform::Measured(font).Metric; }

void QtCanvas::SelectClipRegion(const Region& region) {
    Flush();
    FClip = region;
    FPainter->setWorldTransform(QTransform());
    FPainter->setClipRegion(ToQRegion(region));
}

void QtCanvas::RemoveClipRegion() {
    Flush();
    FClip.reset();
    FPainter->setClipping(false);
}

Rect QtCanvas::ClipRect() {
    const QPaintDevice* device = FPainter->device();
    QRect visible(0, 0, device->width(), device->height());
    if (FClip) visible = ToQRegion(*FClip).intersected(visible).boundingRect();
    const QRect logical = Mapping().inverted().mapRect(visible);
    return {logical.x(), logical.y(), logical.x() + logical.width(),
            logical.y() + logical.height()};
}

void QtCanvas::StretchDraw(const Rect& dest, const Bitmap& picture, RasterOp op) {
    if (dest.Width() <= 0 || dest.Height() <= 0 || picture.Empty()) return;
    if (!FRaster) return ComposeInLayer(dest, picture, op);
    QPainter& painter = Prepared();
    painter.setCompositionMode(ToQt(op));
    painter.drawImage(ToQRect(dest), ToQImage(picture));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A picture and the mask drawn over it are combined at the picture's own resolution, starting
// from white paper; the device scales the result once, however fine its resolution.
void QtCanvas::ComposeInLayer(const Rect& dest, const Bitmap& picture, RasterOp op) {
    const QTransform mapping = Mapping();
    if (!FLayer || FLayer->Dest != dest || FLayer->Mapping != mapping) {
        Flush();
        QImage paper(picture.Width(), picture.Height(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        FLayer = Layer{dest, mapping, std::move(paper)};
    }
    QPainter composer(&FLayer->Image);
    composer.setCompositionMode(ToQt(op));
    composer.drawImage(FLayer->Image.rect(), ToQImage(picture));
}

void QtCanvas::Flush() {
    if (!FLayer) return;
    const Layer layer = std::move(*FLayer);
    FLayer.reset();
    FPainter->setWorldTransform(layer.Mapping);
    FPainter->drawImage(ToQRect(layer.Dest), layer.Image);
}

void QtCanvas::NewPage() {
    Flush();
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(FPainter->device())) paged->newPage();
}

}  // namespace platform
