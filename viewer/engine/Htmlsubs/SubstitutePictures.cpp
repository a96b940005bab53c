/*
 * Draws three built-in pictures pixel by pixel from geometry and a character grid, without loading
 * anything. Each is built on the first call of its accessor and kept in a function-local static.
 * Callers get a reference to that one shared copy.
 */
#include "Htmlsubs/SubstitutePictures.h"

#include <array>
#include <cmath>
#include <string_view>

using platform::Bitmap;
using platform::RGB;
using platform::TColor;

namespace {

// A sphere of ocean with two continents and a meridian and an equator, on white.
Bitmap MakeGlobe() {
    Bitmap globe(32, 32);
    const TColor ocean = RGB(0, 0, 160), land = RGB(0, 160, 0), line = RGB(128, 255, 255);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre at 15.5 makes the 32-pixel grid symmetric. Pixels within radius 14.5 form
            // the sphere, and two ellipse tests mark the land. Column 15, row 15 and the ring near
            // radius 9.5 are overpainted in the line colour. Finally the band within 0.7 of 14.5
            // becomes the black outline, on either side of the sphere's edge.
            const double dx = x - 15.5, dy = y - 15.5;
            const double r = std::sqrt(dx * dx + dy * dy);
            TColor colour = platform::kClWhite;
            if (r <= 14.5) {
                const bool continent = (dx + 6) * (dx + 6) / 30 + (dy + 4) * (dy + 4) / 60 < 1 ||
                                       (dx - 6) * (dx - 6) / 20 + (dy - 6) * (dy - 6) / 40 < 1;
                colour = continent ? land : ocean;
                if (x == 15 || y == 15 || std::abs(r - 9.5) < 0.5) colour = line;
            }
            if (std::abs(r - 14.5) < 0.7) colour = platform::kClBlack;
            globe.SetPixel(x, y, colour);
        }
    return globe;
}

// A yellow box with a black border and a black exclamation mark.
Bitmap MakeErrorBox() {
    Bitmap box(27, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 27; ++x) {
            // The border is a one-pixel frame. The stroke covers columns 12 to 14 over rows 5 to
            // 18, and the dot covers the same columns over rows 22 to 24.
            const bool border = x == 0 || y == 0 || x == 26 || y == 29;
            const bool stroke = x >= 12 && x <= 14 && y >= 5 && y <= 18;
            const bool dot = x >= 12 && x <= 14 && y >= 22 && y <= 24;
            box.SetPixel(x, y, border || stroke || dot ? platform::kClBlack : platform::kClYellow);
        }
    return box;
}

// A pointing hand: the index finger up, its tip at (13, 9) less a pixel of outline. '#' outline,
// '.' inside, ' ' transparent.
constexpr std::array<std::string_view, 32> kHand = {
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "                                ", "                                ",
    "            ##                  ", "           #..#                 ",
    "           #..#                 ", "           #..#                 ",
    "           #..#                 ", "           #..###               ",
    "           #..#..###            ", "           #..#..#..##          ",
    "       ### #..#..#..#.#         ", "       #..##........#..#        ",
    "        #...........#..#        ", "         #..............#       ",
    "         #..............#       ", "          #.............#       ",
    "          #.............#       ", "           #...........#        ",
    "           #...........#        ", "            #.........#         ",
    "            #.........#         ", "            ###########         ",
    "                                ", "                                ",
    "                                ", "                                ",
};

TCursorPicture MakeHand() {
    TCursorPicture hand;
    hand.Image = Bitmap(32, 32);
    hand.Mask = Bitmap::Monochrome(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // '#' and ' ' both paint black in the image. Only ' ' sets the mask pixel, so the
            // blank cells are what the mask hides.
            const char c = kHand[y][x];
            hand.Image.SetPixel(x, y, c == '.' ? platform::kClWhite : platform::kClBlack);
            if (c == ' ') hand.Mask.SetPixel(x, y, platform::kClWhite);
        }
    return hand;
}

}  // namespace

const Bitmap& DefaultPicture() {
    // Built on the first call; C++ makes that initialisation happen once even across threads.
    static const Bitmap kGlobe = MakeGlobe();
    return kGlobe;
}

const Bitmap& ErrorPicture() {
    static const Bitmap kBox = MakeErrorBox();
    return kBox;
}

const TCursorPicture& HandCursor() {
    static const TCursorPicture kHand = MakeHand();
    return kHand;
}
