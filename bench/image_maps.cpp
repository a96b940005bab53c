// Times the hostile image-map areas that a page may hold: the largest circle and polygons that
// are still made, a zigzag polygon whose every edge crosses every row, and COORDS and SHAPE
// values of 100 000 characters. Each is built and hit-tested RUNS times; prints the median time
// of one area in milliseconds. A page with a hundred such areas should still open at once.
//   image_maps [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "HTMLUn2/ImageMaps.h"
#include "HtmlSymbols.h"

namespace {

using Clock = std::chrono::steady_clock;
using Attrs = std::vector<std::pair<THtmlSymbol, std::string>>;

std::vector<std::pair<const char*, Attrs>> HostileAreas() {
    std::string zigzag;
    for (int i = 0; i < 100; ++i)
        zigzag += std::to_string(i * 600 - 30000) + (i % 2 ? ",-32767," : ",32767,");
    std::string nines;
    for (int i = 0; i < 100000; ++i) nines += "9,";
    return {
        {"largest circle", {{HrefSy, "c"}, {ShapeSy, "circ"}, {CoordsSy, "0,0,32766"}}},
        {"zigzag polygon", {{HrefSy, "z"}, {ShapeSy, "poly"}, {CoordsSy, zigzag}}},
        {"100 000 coords", {{HrefSy, "m"}, {ShapeSy, "poly"}, {CoordsSy, nines}}},
        {"junk values",
         {{HrefSy, "j"},
          {ShapeSy, std::string(100000, 'c')},
          {CoordsSy, std::string(100000, '$')}}},
    };
}

// The time of one build and 16 hit tests, and whether the area was made.
std::pair<double, bool> MillisecondsFor(const Attrs& attrs) {
    TAttributeList list;
    for (const auto& [code, text] : attrs) list.Add(std::make_unique<TAttribute>(code, text, 0));
    const auto start = Clock::now();
    TMapItem map;
    map.AddArea(list);
    std::unique_ptr<TUrlTarget> link;
    for (int y = -32768; y < 32768; y += 4096) map.HitTest(y / 2, y, link);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return {milliseconds, map.Areas.size() == 1};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    for (const auto& [name, attrs] : HostileAreas()) {
        std::vector<double> times;
        bool made = false;
        for (int run = 0; run < runs; ++run) {
            const auto [milliseconds, areaMade] = MillisecondsFor(attrs);
            times.push_back(milliseconds);
            made = areaMade;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-16s %8.4f ms%s\n", name, times[times.size() / 2],
                    made ? "" : " (no area made)");
    }
}
