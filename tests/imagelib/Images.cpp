/*
 * Builds the pictures the tests encode, all as 0xAARRGGBB pixels in row-major order. They are four
 * flat quadrants, a noisy gradient resembling a photograph, and random pixels drawn from a fixed
 * number of colours. The last two are reproducible from their seed. IndexedOf turns any picture
 * into a palette plus per-pixel indices for the paletted encoders.
 */
#include <algorithm>
#include <cstdlib>
#include <random>
#include <unordered_map>

#include "TestPictures.h"

namespace imagelib_test {

Image Quadrants(int width, int height, const std::array<std::uint32_t, 4>& colours) {
    Image image{width, height, {}};
    image.Pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The index is 2 for the bottom half plus 1 for the right half; in a 20 by 14 picture,
            // pixel (12, 3) takes colours[1].
            image.Pixels.push_back(colours[(y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0)]);
        }
    }
    return image;
}

Image Photo(int width, int height, unsigned seed) {
    Image image{width, height, {}};
    image.Pixels.reserve(static_cast<std::size_t>(width) * height);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-12, 12);
    const auto channel = [&](int value) {
        return static_cast<std::uint32_t>(std::clamp(value + noise(random), 0, 255));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red rises across, green rises downward, and blue falls as both rise; noise of up to
            // 12 either way is then clamped into 0..255.
            const int r = 255 * x / width, g = 255 * y / height, b = 255 - (r + g) / 2;
            image.Pixels.push_back(0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b));
        }
    }
    return image;
}

Image Speckles(int width, int height, int count, unsigned seed) {
    Image image{width, height, {}};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, count - 1);
    for (int i = 0; i < width * height; ++i) {
        const auto n = static_cast<std::uint32_t>(pick(random));
        // The low byte is n, so up to 256 choices give at most count distinct colours; n = 2 gives
        // 0xFF4AB602.
        image.Pixels.push_back(0xFF000000u | (n * 37 % 256) << 16 | (n * 91 % 256) << 8 | n);
    }
    return image;
}

Indexed IndexedOf(const Image& image) {
    Indexed indexed{image.Width, {}, {}};
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    for (std::uint32_t pixel : image.Pixels) {
        // The palette grows in order of first appearance, and a new colour gets the next index.
        const auto [at, added] =
            indexOf.emplace(pixel, static_cast<std::uint8_t>(indexed.Palette.size()));
        if (added) indexed.Palette.push_back(pixel);
        // A 257th colour would wrap its uint8 index to 0.
        if (indexed.Palette.size() > 256) std::abort();
        indexed.Indices.push_back(at->second);
    }
    return indexed;
}

}  // namespace imagelib_test
