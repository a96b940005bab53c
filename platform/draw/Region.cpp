/*
 * Holds each region as a QRegion inside an immutable Shape shared through shared_ptr, so copying a
 * Region is cheap and every operation builds a new shape. The factory methods turn boxes with
 * exclusive right and bottom into Qt's left, top, width and height, and Bounds turns them back.
 * ToQRegion hands the QRegion to the drawing code.
 */
#include "platform/draw/Region.h"

#include <QPolygon>
#include <QRegion>

#include "platform/draw/QtDraw.h"

namespace platform {

struct Region::Shape {
    QRegion Region;
};

namespace {

std::shared_ptr<const Region::Shape> MakeShape(QRegion region) {
    return std::make_shared<const Region::Shape>(Region::Shape{std::move(region)});
}

}  // namespace

// Every Region holds a shape, so FShape is never null, even for an empty one.
Region::Region() : FShape(MakeShape({})) {}

Region Region::Rectangle(int left, int top, int right, int bottom) {
    // An empty or inverted box gives an empty region: Rectangle(5,0,5,10) is empty, while
    // Rectangle(0,0,4,4) covers pixels 0 to 3.
    if (right <= left || bottom <= top) return {};
    return Region(MakeShape(QRegion(left, top, right - left, bottom - top)));
}

Region Region::Ellipse(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return {};
    return Region(MakeShape(QRegion(left, top, right - left, bottom - top, QRegion::Ellipse)));
}

Region Region::Polygon(const std::vector<Point>& points) {
    QPolygon polygon;
    for (const Point& point : points) polygon << QPoint(point.X, point.Y);
    // With the winding rule, parts where the outline crosses itself stay filled.
    return Region(MakeShape(QRegion(polygon, Qt::WindingFill)));
}

bool Region::Contains(int x, int y) const { return FShape->Region.contains(QPoint(x, y)); }

Region Region::Intersected(const Region& other) const {
    return Region(MakeShape(FShape->Region.intersected(other.FShape->Region)));
}

Region Region::Subtracted(const Region& other) const {
    return Region(MakeShape(FShape->Region.subtracted(other.FShape->Region)));
}

Rect Region::Bounds() const {
    const QRect bounds = FShape->Region.boundingRect();
    // Width and height become exclusive edges again: QRect(2,3,4,5) gives {2,3,6,8}.
    return {bounds.x(), bounds.y(), bounds.x() + bounds.width(), bounds.y() + bounds.height()};
}

const QRegion& ToQRegion(const Region& region) { return region.GetShape().Region; }

}  // namespace platform
