#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "platform/pixel_image.h"

namespace zarvolt::test {

using Rgba = std::array<std::uint8_t, 4>;

// The pixel at column x, row y counted from the top, as the frame shows it.
inline Rgba pixelAt(const platform::PixelImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// A picture of one colour, for tests that draw or encode.
inline platform::PixelImage filledImage(int width, int height, Rgba color) {
    platform::PixelImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgba.insert(image.rgba.end(), color.begin(), color.end());
    }
    return image;
}

}  // namespace zarvolt::test

namespace std {
// Lets GoogleTest print a pixel in a failure message.
inline ostream& operator<<(ostream& out, const array<uint8_t, 4>& rgba) {
    return out << "rgba(" << int(rgba[0]) << ", " << int(rgba[1]) << ", " << int(rgba[2]) << ", "
               << int(rgba[3]) << ")";
}
}  // namespace std
