#pragma once
// The canvas on Qt: on a bitmap, on a widget inside its paint event, on a printer or a PDF file,
// or on any other paint device.
//
// The AND and OR raster operations exist only on Qt's raster engine (images and widgets). On
// other devices the pictures stretched onto one place are composed in a picture of their own
// resolution, which the device scales when it is drawn: when anything else is drawn, at Flush,
// at NewPage, or when the canvas goes.
#include <QImage>
#include <QList>
#include <QPointF>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/draw/Canvas.h"

class QColor;
class QPaintDevice;
class QPainter;

namespace platform {

struct MeasuredFont;

class QtCanvas : public Canvas {
  public:
    explicit QtCanvas(Bitmap& bitmap);
    explicit QtCanvas(QPaintDevice& device);
    // Draws with a painter that its owner keeps active (a printer across its pages); monochrome
    // says what IsMonochrome answers, since a printer's colour mode is its owner's knowledge.
    QtCanvas(QPainter& painter, bool monochrome);
    ~QtCanvas() override;

    // Draws the pictures composed for a non-raster device now.
    void Flush();
    // Ends the page of a printer or PDF file, with everything drawn on it, and starts the next.
    void NewPage();

    void LineTo(int x, int y) override;
    void Rectangle(const Rect& rect) override;
    void Ellipse(const Rect& rect) override;
    void FillRect(const Rect& rect) override;
    void FillRegion(const Region& region) override;
    void TextOut(int x, int y, std::string_view text) override;
    void TextRect(const Rect& clip, int x, int y, std::string_view text) override;
    Size TextExtent(std::string_view text) override;
    TextMetric GetTextMetrics() override;
    TextMetric MetricsOf(const Font& font) override;
    void SelectClipRegion(const Region& region) override;
    void RemoveClipRegion() override;
    Rect ClipRect() override;
    void StretchDraw(const Rect& dest, const Bitmap& picture, RasterOp op) override;
    bool IsMonochrome() const override { return FMonochrome; }

  private:
    // Pictures stretched onto one logical rectangle of a non-raster device, composed so far at
    // the resolution of the first of them, under the mapping they were drawn with.
    struct Layer {
        Rect Dest;
        QTransform Mapping;
        QImage Image;
    };

    struct OwnTarget {};
    QtCanvas(QImage target, OwnTarget);
    QPainter& Prepared();
    QTransform Mapping() const;
    const MeasuredFont& Measured();
    // Draws text at x and y; clip, when given, bounds what it may mark.
    void DrawText(int x, int y, std::string_view text, const Rect* clip);
    void DrawGlyphs(QPainter& painter, const MeasuredFont& font, std::int64_t x,
                    std::int64_t baseline, std::string_view text, const QColor& color);
    void SetShapePenAndBrush(QPainter& painter) const;
    void ComposeInLayer(const Rect& dest, const Bitmap& picture, RasterOp op);

    QImage FTarget;  // a bitmap's pixels, when the canvas draws on a bitmap
    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter;
    bool FRaster;
    bool FMonochrome;
    std::optional<Region> FClip;
    int FFontSerial = -1;
    const MeasuredFont* FMeasured = nullptr;
    std::optional<Layer> FLayer;
    QList<quint32> FGlyphs;
    QList<QPointF> FPositions;
};

}  // namespace platform
