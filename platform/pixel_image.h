#pragma once

#include <cstdint>
#include <vector>

namespace zarvolt::platform {

// A picture in memory: rows top to bottom, 4 bytes a pixel in R, G, B, A order, no row padding.
// Camera frames, screen reads and PNG encoding all hand pictures over in this one layout.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t byteSize() const { return static_cast<std::size_t>(width) * height * 4; }
};

}  // namespace zarvolt::platform
