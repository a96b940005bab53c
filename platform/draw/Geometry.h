#pragma once
// Points, rectangles and sizes in pixels. A rectangle excludes its right and bottom edges, as in
// GDI.
#include <algorithm>
#include <cstdint>

namespace platform {

// Far outside every device, yet with room for the width between two such places: a place
// computed beyond it (text beside a picture as wide as the range) is held here.
constexpr std::int64_t kFarAway = 1'000'000'000;
inline int HeldNear(std::int64_t value) {
    return static_cast<int>(std::clamp(value, -kFarAway, kFarAway));
}

struct Point {
    int X;
    int Y;
};

struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    // Held at the ends of int: the edges may lie anywhere in the range.
    int Width() const { return Span(Left, Right); }
    int Height() const { return Span(Top, Bottom); }
    bool Contains(const Rect& other) const {
        return other.Left >= Left && other.Top >= Top && other.Right <= Right &&
               other.Bottom <= Bottom;
    }
    bool operator==(const Rect&) const = default;

  private:
    static int Span(int from, int to) {
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{to} - from, INT32_MIN, INT32_MAX));
    }
};

struct Size {
    int Cx = 0;
    int Cy = 0;
    bool operator==(const Size&) const = default;
};

}  // namespace platform
