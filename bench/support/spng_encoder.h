#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixel_image.h"

namespace zarvolt::bench {

// How libspng is asked to encode a peer's picture: at our encoder's settings for an opaque
// picture (zlib level 1, the Up filter on every row, RGB), or at its own defaults (RGBA).
enum class SpngSettings { OursForOpaque, Defaults };

// The PNG bytes libspng makes of the picture; empty when it fails.
std::vector<std::uint8_t> encodeWithSpng(const platform::PixelImage& image, SpngSettings settings);

// The picture's colours without alpha, three bytes a pixel, as the peers take an opaque picture.
std::vector<std::uint8_t> rgbOf(const platform::PixelImage& image);

}  // namespace zarvolt::bench
