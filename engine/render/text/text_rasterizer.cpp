/*
 * Draws placed text runs into an RGBA picture in memory. rasterizeText starts from zeroed pixels,
 * settles each run's colour and position, and passes its rendered coverage to blendCoverage, which
 * clips it and blends it in. Runs are drawn in layout order, so where two overlap the later one
 * lies on top.
 */
#include "engine/render/text/text_rasterizer.h"

#include <algorithm>
#include <cmath>

namespace zarvolt::engine {

void blendCoverage(platform::PixelImage& image, const GlyphCoverage& coverage, glm::ivec2 at,
                   Color color) {
    const auto rgba = color.toRgba8();
    // Coverage that starts left of or above the picture is entered partway: at.x = -3 gives firstX
    // = 3, so x + at.x starts at 0. Coverage wholly outside gives an empty range.
    const int firstX = std::max(0, -at.x);
    const int firstY = std::max(0, -at.y);
    const int lastX = std::min(coverage.width, image.width - at.x);
    const int lastY = std::min(coverage.height, image.height - at.y);
    for (int y = firstY; y < lastY; ++y) {
        for (int x = firstX; x < lastX; ++x) {
            const unsigned covered =
                coverage.alpha[static_cast<std::size_t>(y) * coverage.width + x];
            const unsigned source = (covered * rgba[3] + 127) / 255;
            // Skipping zero also keeps total above zero, which the division below needs.
            if (source == 0) {
                continue;
            }
            std::uint8_t* pixel =
                &image.rgba[(static_cast<std::size_t>(y + at.y) * image.width + x + at.x) * 4];
            // "Over" with straight alpha, so the picture can be drawn blended later without dark
            // seams.
            const unsigned below = pixel[3] * (255 - source) / 255;
            // Never exceeds 255, as below is at most 255 - source. Source 128 over an empty pixel
            // gives total 128 and the run's exact colour; over an opaque pixel, below is 127 and
            // total 255.
            const unsigned total = source + below;
            for (int c = 0; c < 3; ++c) {
                pixel[c] = static_cast<std::uint8_t>(
                    (rgba[c] * source + pixel[c] * below + total / 2) / total);
            }
            pixel[3] = static_cast<std::uint8_t>(total);
        }
    }
}

platform::PixelImage rasterizeText(const TextLayout& layout, const FontSet& fonts, glm::ivec2 size,
                                   Color baseColor) {
    platform::PixelImage image{std::max(size.x, 0), std::max(size.y, 0), {}};
    image.rgba.assign(image.byteSize(), 0);
    for (const PlacedRun& run : layout.runs) {
        Color color = run.color.value_or(baseColor);
        if (run.color) {
            // Fading baseColor thus fades tagged runs too: a tag's 0.5 under a base of 0.5 draws
            // at 0.25.
            color.a *= baseColor.a;
        }
        const glm::ivec2 at{static_cast<int>(std::lround(run.position.x)),
                            static_cast<int>(std::lround(run.position.y))};
        blendCoverage(image, fonts.render(run.font, run.text), at, color);
    }
    return image;
}

}  // namespace zarvolt::engine
