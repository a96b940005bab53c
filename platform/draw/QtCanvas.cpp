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

QRect ToQRect(const Rect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

// GDI draws a shape's outline inside its rectangle and leaves the right and bottom edges
// out; Qt's aliased outline of a w x h rectangle covers w + 1 pixels.
QRect ShapeRect(const Rect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
}

}  // namespace

QtCanvas::QtCanvas(Bitmap& bitmap) : QtCanvas(ToWritableQImage(bitmap), OwnTarget{}) {}

QtCanvas::QtCanvas(QImage target, OwnTarget)
    : target_(std::move(target)),
      ownPainter_(std::make_unique<QPainter>(&target_)),
      painter_(ownPainter_.get()),
      raster_(true),
      monochrome_(target_.depth() == 1) {}

QtCanvas::QtCanvas(QPaintDevice& device)
    : ownPainter_(std::make_unique<QPainter>(&device)),
      painter_(ownPainter_.get()),
      raster_(IsRaster(*painter_)),
      monochrome_(device.depth() == 1) {}

QtCanvas::QtCanvas(QPainter& painter, bool monochrome)
    : painter_(&painter), raster_(IsRaster(painter)), monochrome_(monochrome) {}

QtCanvas::~QtCanvas() { Flush(); }

QTransform QtCanvas::Mapping() const {
    const double sx = static_cast<double>(GetViewportExt().cx) / GetWindowExt().cx;
    const double sy = static_cast<double>(GetViewportExt().cy) / GetWindowExt().cy;
    return QTransform(sx, 0, 0, sy, -GetWindowOrg().x * sx, -GetWindowOrg().y * sy);
}

QPainter& QtCanvas::Prepared() {
    Flush();
    const QTransform mapping = Mapping();
    if (painter_->worldTransform() != mapping) painter_->setWorldTransform(mapping);
    return *painter_;
}

const MeasuredFont& QtCanvas::Measured() {
    if (fontSerial_ != FontSerial()) {
        measured_ = &platform::Measured(GetFont());
        fontSerial_ = FontSerial();
    }
    return *measured_;
}

void QtCanvas::SetShapePenAndBrush(QPainter& painter) const {
    if (pen.Style == PenStyle::Clear)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(ToQColor(pen.Color), pen.Width));
    if (brush.Style == BrushStyle::Clear)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(ToQColor(brush.Color));
}

void QtCanvas::LineTo(int x, int y) {
    QPainter& painter = Prepared();
    const Point from = PenPos();
    MoveTo(x, y);
    const int dx = x - from.x, dy = y - from.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (pen.Style == PenStyle::Clear || steps == 0) return;
    // One step short along the longer axis leaves the end point out, as GDI does.
    const QPoint end(from.x + qRound(dx * (steps - 1.0) / steps),
                     from.y + qRound(dy * (steps - 1.0) / steps));
    painter.setPen(QPen(ToQColor(pen.Color), pen.Width));
    painter.drawLine(QPoint(from.x, from.y), end);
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
    if (brush.Style == BrushStyle::Clear) return;
    Prepared().fillRect(ToQRect(rect), ToQColor(brush.Color));
}

void QtCanvas::FillRegion(const Region& region) {
    if (brush.Style == BrushStyle::Clear) return;
    QPainter& painter = Prepared();
    for (const QRect& rect : ToQRegion(region)) painter.fillRect(rect, ToQColor(brush.Color));
}

// Each glyph at the sum of the advances before it, as GDI places them. A clip costs the painter
// a state of its own: it is set only where some ink could reach outside it.
void QtCanvas::DrawText(int x, int y, std::string_view text, const Rect* clip) {
    QPainter& painter = Prepared();
    const MeasuredFont& font = Measured();
    const int top = GetTextAlign() == TextAlign::Top ? y : y - font.metric.tmAscent;
    const int baseline = top + font.metric.tmAscent;
    const int width = font.Extent(text);
    const bool clipped = clip && !clip->Contains(font.Marks(x, baseline, width));
    if (clipped) {
        painter.save();
        painter.setClipRect(ToQRect(*clip),
                            painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (GetBkMode() == BkMode::Opaque)
        painter.fillRect(QRect(x, top, width, font.metric.tmHeight), ToQColor(brush.Color));
    const QColor color = ToQColor(GetFont().Color());
    DrawGlyphs(painter, font, x, baseline, text, color);
    // Underline and strike-out span the whole extent, as GDI draws them.
    if (GetFont().Style() & fsUnderline)
        painter.fillRect(QRect(x, baseline + font.underlinePos, width, font.lineWidth), color);
    if (GetFont().Style() & fsStrikeOut)
        painter.fillRect(QRect(x, baseline - font.strikeOutPos, width, font.lineWidth), color);
    if (clipped) painter.restore();
}

// The lists are kept from call to call: a screen of text draws hundreds of runs.
void QtCanvas::DrawGlyphs(QPainter& painter, const MeasuredFont& font, int x, int baseline,
                          std::string_view text, const QColor& color) {
    glyphs_.clear();
    positions_.clear();
    int pen = x;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (font.inked[code]) {
            glyphs_.push_back(font.glyph[code]);
            positions_.push_back(QPointF(pen, baseline));
        }
        pen += font.advance[code];
    }
    if (glyphs_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(font.raw);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

void QtCanvas::TextOut(int x, int y, std::string_view text) { DrawText(x, y, text, nullptr); }

void QtCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
    DrawText(x, y, text, &clip);
}

Size QtCanvas::TextExtent(std::string_view text) {
    const MeasuredFont& font = Measured();
    return {font.Extent(text), font.metric.tmHeight};
}

TextMetric QtCanvas::GetTextMetrics() { return Measured().metric; }

TextMetric QtCanvas::MetricsOf(const Font& font) { return platform::Measured(font).metric; }

void QtCanvas::SelectClipRegion(const Region& region) {
    Flush();
    clip_ = region;
    painter_->setWorldTransform(QTransform());
    painter_->setClipRegion(ToQRegion(region));
}

void QtCanvas::RemoveClipRegion() {
    Flush();
    clip_.reset();
    painter_->setClipping(false);
}

Rect QtCanvas::ClipRect() {
    const QPaintDevice* device = painter_->device();
    QRect visible(0, 0, device->width(), device->height());
    if (clip_) visible = ToQRegion(*clip_).intersected(visible).boundingRect();
    const QRect logical = Mapping().inverted().mapRect(visible);
    return {logical.x(), logical.y(), logical.x() + logical.width(),
            logical.y() + logical.height()};
}

void QtCanvas::StretchDraw(const Rect& dest, const Bitmap& picture, RasterOp op) {
    if (dest.Width() <= 0 || dest.Height() <= 0 || picture.Empty()) return;
    if (!raster_) return ComposeInLayer(dest, picture, op);
    QPainter& painter = Prepared();
    painter.setCompositionMode(ToQt(op));
    painter.drawImage(ToQRect(dest), ToQImage(picture));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A picture and the mask drawn over it are combined at the picture's own resolution, starting
// from white paper; the device scales the result once, however fine its resolution.
void QtCanvas::ComposeInLayer(const Rect& dest, const Bitmap& picture, RasterOp op) {
    const QTransform mapping = Mapping();
    if (!layer_ || layer_->dest != dest || layer_->mapping != mapping) {
        Flush();
        QImage paper(picture.Width(), picture.Height(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        layer_ = Layer{dest, mapping, std::move(paper)};
    }
    QPainter composer(&layer_->image);
    composer.setCompositionMode(ToQt(op));
    composer.drawImage(layer_->image.rect(), ToQImage(picture));
}

void QtCanvas::Flush() {
    if (!layer_) return;
    const Layer layer = std::move(*layer_);
    layer_.reset();
    painter_->setWorldTransform(layer.mapping);
    painter_->drawImage(ToQRect(layer.dest), layer.image);
}

void QtCanvas::NewPage() {
    Flush();
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter_->device())) paged->newPage();
}

}  // namespace platform
