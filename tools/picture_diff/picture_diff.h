#pragma once

#include <optional>

#include "platform/pixel_image.h"

namespace zarvolt::tools {

// Where two pictures of one size differ: how many pixels, and the smallest box around them.
struct PictureDifference {
    int pixels = 0;
    int left = 0;
    int top = 0;
    int right = 0;   // past the last differing column
    int bottom = 0;  // past the last differing row
};

// Pixel for pixel, every channel exact; none when the pictures are the same. Pictures of different
// sizes differ everywhere.
std::optional<PictureDifference> differenceOf(const platform::PixelImage& expected,
                                              const platform::PixelImage& actual);

// For a person to see where: the actual picture dimmed, its differing pixels in full red.
platform::PixelImage markDifference(const platform::PixelImage& expected,
                                    const platform::PixelImage& actual);

}  // namespace zarvolt::tools
