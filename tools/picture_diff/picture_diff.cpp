/*
 * Compares two pictures pixel by pixel and paints where they differ. Both functions walk the RGBA
 * bytes four at a time and share the same test for equal pixels, which applies only when the sizes
 * match.
 */
#include "tools/picture_diff/picture_diff.h"

#include <algorithm>
#include <cstring>

namespace zarvolt::tools {
namespace {

bool sameSize(const platform::PixelImage& a, const platform::PixelImage& b) {
    return a.width == b.width && a.height == b.height;
}

// The offset counts bytes, is a multiple of 4 and must lie inside both pictures. Alpha is compared
// too.
bool samePixel(const platform::PixelImage& a, const platform::PixelImage& b, std::size_t offset) {
    return std::memcmp(a.rgba.data() + offset, b.rgba.data() + offset, 4) == 0;
}

}  // namespace

std::optional<PictureDifference> differenceOf(const platform::PixelImage& expected,
                                              const platform::PixelImage& actual) {
    if (!sameSize(expected, actual)) {
        const int width = std::max(expected.width, actual.width);
        const int height = std::max(expected.height, actual.height);
        // The box spans the larger width and the larger height: 4x2 against 3x5 gives 4x5 and 20
        // pixels.
        return PictureDifference{width * height, 0, 0, width, height};
    }
    // Starts as an inside-out box, so the first differing pixel sets all four sides. A single one
    // at x 3, y 1 yields left 3, top 1, right 4, bottom 2.
    PictureDifference found{0, actual.width, actual.height, 0, 0};
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (samePixel(expected, actual, (static_cast<std::size_t>(y) * actual.width + x) * 4)) {
                continue;
            }
            ++found.pixels;
            found.left = std::min(found.left, x);
            found.top = std::min(found.top, y);
            found.right = std::max(found.right, x + 1);
            found.bottom = std::max(found.bottom, y + 1);
        }
    }
    if (found.pixels == 0) {
        return std::nullopt;
    }
    return found;
}

platform::PixelImage markDifference(const platform::PixelImage& expected,
                                    const platform::PixelImage& actual) {
    platform::PixelImage marked = actual;
    // With different sizes one offset would mean different places in the two pictures, so the
    // whole picture turns red.
    const bool comparable = sameSize(expected, actual);
    for (std::size_t offset = 0; offset < marked.rgba.size(); offset += 4) {
        std::uint8_t* pixel = marked.rgba.data() + offset;
        if (comparable && samePixel(expected, actual, offset)) {
            for (int channel = 0; channel < 3; ++channel) {
                // Dims to a quarter, 200 becoming 50, which lets the red stand out.
                pixel[channel] = static_cast<std::uint8_t>(pixel[channel] / 4);
            }
        } else {
            pixel[0] = 255;
            pixel[1] = 0;
            pixel[2] = 0;
        }
        // Made opaque so that marks on transparent pixels remain visible.
        pixel[3] = 255;
    }
    return marked;
}

}  // namespace zarvolt::tools
