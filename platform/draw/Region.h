#pragma once
// Regions of the plane in pixels: rectangles, ellipses and polygons, intersected and tested for a
// point. A region is a value; its shape is shared between copies.
#include <memory>
#include <vector>

#include "platform/draw/Geometry.h"

namespace platform {

class Region {
  public:
    Region();
    static Region Rectangle(int left, int top, int right, int bottom);
    // The ellipse inscribed in the box left..right, top..bottom (right and bottom exclusive).
    static Region Ellipse(int left, int top, int right, int bottom);
    // Filled by the winding rule.
    static Region Polygon(const std::vector<Point>& points);

    bool Contains(int x, int y) const;
    Region Intersected(const Region& other) const;
    Region Subtracted(const Region& other) const;
    // The smallest rectangle around the region; empty for an empty region.
    Rect Bounds() const;

    // Held by the drawing code of the platform.
    struct Shape;
    const Shape& GetShape() const { return *FShape; }

  private:
    explicit Region(std::shared_ptr<const Shape> shape) : FShape(std::move(shape)) {}
    std::shared_ptr<const Shape> FShape;
};

}  // namespace platform
