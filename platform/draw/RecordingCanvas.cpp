/*
 * Records each drawing, measuring and clip call as a RecordedCall in Calls without drawing
 * anything. Record stamps the font, pen, brush, text alignment, background mode and mapping in
 * force, and then each method fills in its own arguments. TextExtent and MetricsOf answer with
 * fixed values derived only from the font's pixel height. Describe turns one call into a line of
 * text, and Drawing lists those lines. The clip lives in FClip, which SelectClipRegion and
 * RemoveClipRegion change and ClipRect maps back to logical coordinates.
 */
#include "platform/draw/RecordingCanvas.h"

#include <algorithm>

namespace platform {
namespace {

using Kind = RecordedCall::Kind;

// Gives "x,y"; for example {3,7} becomes "3,7".
std::string PointText(Point point) {
    return std::to_string(point.X) + "," + std::to_string(point.Y);
}

// Gives "left,top-right,bottom"; for example {0,0,4,4} becomes "0,0-4,4".
std::string RectText(const Rect& rect) {
    return PointText({rect.Left, rect.Top}) + "-" + PointText({rect.Right, rect.Bottom});
}

// Copy breaks out of the switch to the shared return, so any value not listed also prints as
// "Copy".
const char* OpText(RasterOp op) {
    switch (op) {
        case RasterOp::And:
            return "And";
        case RasterOp::Or:
            return "Or";
        case RasterOp::Copy:
            break;
    }
    return "Copy";
}

}  // namespace

// Each line starts with the kind and then gives the fields that method stored. FillRegion and
// SelectClipRegion print only their region's bounds, so two regions with equal bounds describe
// alike.
std::string Describe(const RecordedCall& call) {
    switch (call.Type) {
        case Kind::LineTo:
            return "LineTo " + PointText(call.From) + "-" + PointText(call.Point);
        case Kind::Rectangle:
            return "Rectangle " + RectText(call.Rect);
        case Kind::Ellipse:
            return "Ellipse " + RectText(call.Rect);
        case Kind::FillRect:
            return "FillRect " + RectText(call.Rect);
        case Kind::FillRegion:
            return "FillRegion " + RectText(call.Rect);
        case Kind::TextOut:
            return "TextOut " + PointText(call.Point) + " \"" + call.Text + "\"";
        case Kind::TextRect:
            return "TextRect " + RectText(call.Rect) + " " + PointText(call.Point) + " \"" +
                   call.Text + "\"";
        case Kind::TextExtent:
            return "TextExtent \"" + call.Text + "\"";
        case Kind::TextMetrics:
            return "TextMetrics";
        case Kind::SelectClipRegion:
            return "SelectClipRegion " + RectText(call.Rect);
        case Kind::RemoveClipRegion:
            return "RemoveClipRegion";
        case Kind::StretchDraw:
            return "StretchDraw " + RectText(call.Rect) + " " +
                   std::to_string(call.PictureSize.Cx) + "x" + std::to_string(call.PictureSize.Cy) +
                   " " + OpText(call.Op);
    }
    // Reached only for a Type outside the enumeration.
    return {};
}

// Keeps the order of Calls and drops TextExtent and TextMetrics, so the list stays the same
// however often layout measures text.
std::vector<std::string> RecordingCanvas::Drawing() const {
    std::vector<std::string> drawing;
    for (const RecordedCall& call : Calls)
        if (call.Type != Kind::TextExtent && call.Type != Kind::TextMetrics)
            drawing.push_back(Describe(call));
    return drawing;
}

// Appends the call before filling it in. The returned reference points into Calls and may dangle
// after the next emplace_back reallocates, so each caller fills it in at once.
RecordedCall& RecordingCanvas::Record(RecordedCall::Kind kind) {
    RecordedCall& call = Calls.emplace_back();
    call.Type = kind;
    call.Font = GetFont();
    call.Pen = Pen;
    call.Brush = Brush;
    call.TextAlign = GetTextAlign();
    call.BkMode = GetBkMode();
    call.WindowOrg = GetWindowOrg();
    call.WindowExt = GetWindowExt();
    call.ViewportExt = GetViewportExt();
    return call;
}

void RecordingCanvas::LineTo(int x, int y) {
    // From is read before MoveTo moves the pen to the end, so it holds the start; after
    // MoveTo(0,5) and LineTo(9,5) the call reads "LineTo 0,5-9,5".
    RecordedCall& call = Record(Kind::LineTo);
    call.From = PenPos();
    call.Point = {x, y};
    MoveTo(x, y);
}

void RecordingCanvas::FillRegion(const Region& region) {
    RecordedCall& call = Record(Kind::FillRegion);
    // The whole region is kept for tests, and Rect holds its bounds for Describe.
    call.Region = region;
    call.Rect = region.Bounds();
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
    RecordedCall& call = Record(Kind::TextOut);
    call.Point = {x, y};
    call.Text = text;
}

void RecordingCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
    RecordedCall& call = Record(Kind::TextRect);
    call.Rect = clip;
    call.Point = {x, y};
    call.Text = text;
}

Size RecordingCanvas::TextExtent(std::string_view text) {
    // Width is bytes × max(1, h/2) and height is h. With a 12-point font (h = 16), "abc" gives 24
    // by 16. With h = 1 each byte is still 1 wide.
    Record(Kind::TextExtent).Text = text;
    const int height = GetFont().Height();
    return {static_cast<int>(text.size()) * std::max(1, height / 2), height};
}

// Goes through MetricsOf, so it too records one TextMetrics call.
TextMetric RecordingCanvas::GetTextMetrics() { return MetricsOf(GetFont()); }

// With h = 16 this gives descent 4, ascent 12, leading 2 and average width 8. With h = 13 it gives
// 3, 10, 1 and 6; integer division truncates each value.
TextMetric RecordingCanvas::MetricsOf(const Font& font) {
    Record(Kind::TextMetrics);
    const int height = font.Height();
    TextMetric metric;
    metric.TmHeight = height;
    metric.TmDescent = height / 4;
    metric.TmAscent = height - metric.TmDescent;
    metric.TmExternalLeading = height / 8;
    metric.TmAveCharWidth = std::max(1, height / 2);
    return metric;
}

void RecordingCanvas::SelectClipRegion(const Region& region) {
    RecordedCall& call = Record(Kind::SelectClipRegion);
    call.Region = region;
    call.Rect = region.Bounds();
    // Replaces any earlier clip; regions are not combined.
    FClip = region;
}

void RecordingCanvas::RemoveClipRegion() {
    Record(Kind::RemoveClipRegion);
    // Once cleared, ClipRect gives the whole Device again.
    FClip.reset();
}

// FClip is in device pixels. It is cut to Device, and each edge is mapped to logical units with
// truncating division. With window extent 2000, viewport extent 1000 and origin 0, device right
// 1000 becomes 2000. A clip wholly outside Device gives an empty rectangle.
Rect RecordingCanvas::ClipRect() {
    const Rect visible = FClip ? FClip
                                     ->Intersected(Region::Rectangle(Device.Left, Device.Top,
                                                                     Device.Right, Device.Bottom))
                                     .Bounds()
                               : Device;
    // The inverse of the mapping: logical = device * window extent / viewport extent + origin.
    auto logicalX = [&](int x) {
        return x * GetWindowExt().Cx / GetViewportExt().Cx + GetWindowOrg().X;
    };
    auto logicalY = [&](int y) {
        return y * GetWindowExt().Cy / GetViewportExt().Cy + GetWindowOrg().Y;
    };
    return {logicalX(visible.Left), logicalY(visible.Top), logicalX(visible.Right),
            logicalY(visible.Bottom)};
}

void RecordingCanvas::StretchDraw(const Rect& dest, const Bitmap& picture, RasterOp op) {
    RecordedCall& call = Record(Kind::StretchDraw);
    call.Rect = dest;
    // Only the picture's size and monochrome flag are kept, not its pixels. Describe prints the
    // size and Op but not the flag.
    call.PictureSize = {picture.Width(), picture.Height()};
    call.PictureMonochrome = picture.IsMonochrome();
    call.Op = op;
}

}  // namespace platform
