#pragma once

#include <cstdint>
#include <ostream>

#include "platform/pixel_image.h"

namespace zarvolt::test {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline void PrintTo(const Rgba& c, std::ostream* out) {
    *out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// The pixel at column x, row y counted from the top, as the frame shows it.
inline Rgba pixelAt(const platform::PixelImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// A picture of one colour, for tests that draw or encode.
inline platform::PixelImage filledImage(int width, int height, Rgba color) {
    platform::PixelImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
    }
    return image;
}

}  // namespace zarvolt::test
