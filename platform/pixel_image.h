#pragma once

#include <cstdint>
#include <span>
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

// A picture in the same layout that another object holds, read where it lies.
struct PixelView {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> rgba;

    PixelView() = default;
    PixelView(int width, int height, std::span<const std::uint8_t> rgba)
        : width(width), height(height), rgba(rgba) {}
    explicit PixelView(const PixelImage& image)
        : width(image.width), height(image.height), rgba(image.rgba) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t byteSize() const { return static_cast<std::size_t>(width) * height * 4; }
};

// The screen is opaque, but blending translucent pictures over it leaves alpha a step or two
// under full; a picture of the screen saved with such pixels would show the viewer's
// checkerboard through it.
inline void makeOpaque(PixelImage& image) {
    for (std::size_t at = 3; at < image.rgba.size(); at += 4) {
        image.rgba[at] = 255;
    }
}

}  // namespace zarvolt::platform
