#pragma once
// Points, rectangles and sizes in pixels. A rectangle excludes its right and bottom edges, as in
// GDI.

namespace platform {

struct Point {
    int X;
    int Y;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(const Rect& other) const {
        return other.Left >= Left && other.Top >= Top && other.Right <= Right &&
               other.Bottom <= Bottom;
    }
    bool operator==(const Rect&) const = default;
};

struct Size {
    int Cx = 0;
    int Cy = 0;
    bool operator==(const Size&) const = default;
};

}  // namespace platform
