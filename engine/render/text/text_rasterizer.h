#pragma once

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/text/font_set.h"
#include "engine/render/text/text_layout.h"
#include "platform/pixel_image.h"

namespace zarvolt::engine {

// The laid-out runs drawn into a transparent picture the size of the text's rectangle, ready to be
// a texture. Runs without a colour tag take baseColor; tagged runs keep their colour and take
// baseColor's alpha. Whatever falls outside the picture is cut off.
platform::PixelImage rasterizeText(const TextLayout& layout, const FontSet& fonts, glm::ivec2 size,
                                   Color baseColor);

// One run's coverage blended over the picture at a pixel position (top-left of the coverage).
void blendCoverage(platform::PixelImage& image, const GlyphCoverage& coverage, glm::ivec2 at,
                   Color color);

}  // namespace zarvolt::engine
