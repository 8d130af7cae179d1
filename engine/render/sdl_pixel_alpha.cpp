/*
 * Finds the rounding by experiment: one row is blended by SDL and again by drawPicture under each
 * candidate rounding, and the candidate that gives the same bits is the answer. The probe runs on
 * the first call, and later calls return its stored result.
 */
#include "engine/render/sdl_pixel_alpha.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace zarvolt::engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Every alpha once, each over colours that round apart in the two ways for most alphas.
constexpr int kProbeLength = 256;

Surface probeRow() {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, kProbeLength, 1, 32, SDL_PIXELFORMAT_RGBA32));
}

// Indexing by column alone is enough because the probe surfaces are one row high.
std::uint32_t* pixelsOf(SDL_Surface& surface) {
    return static_cast<std::uint32_t*>(surface.pixels);
}

std::optional<PixelAlphaRounding> probe() {
    Surface source = probeRow();
    Surface frame = probeRow();
    if (!source || !frame) {
        return std::nullopt;
    }
    // The pixel at 128 has source alpha 128 over frame alpha 127; masking keeps each colour
    // product out of its neighbour's byte.
    for (std::uint32_t at = 0; at < kProbeLength; ++at) {
        pixelsOf(*source)[at] =
            at << 24 | ((at * 7) & 0xff) << 16 | ((at * 131) & 0xff) << 8 | ((at * 29 + 90) & 0xff);
        pixelsOf(*frame)[at] = (255 - at) << 24 | ((at * 53 + 255) & 0xff) << 16 |
                               ((at * 3) & 0xff) << 8 | (at ^ 0xa5);
    }
    // The blit overwrites the frame, so each candidate starts from this copy.
    std::uint32_t before[kProbeLength];
    std::memcpy(before, pixelsOf(*frame), sizeof before);
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(source.get(), nullptr, frame.get(), nullptr) != 0) {
        return std::nullopt;
    }
    const PixelRect row{0, 0, kProbeLength, 1};
    for (const PixelAlphaRounding rounding :
         {PixelAlphaRounding::ByChannel, PixelAlphaRounding::Paired}) {
        std::uint32_t ours[kProbeLength];
        std::memcpy(ours, before, sizeof ours);
        // Pitch counts pixels here, not bytes.
        PixelRows oursRows{ours, kProbeLength, kProbeLength, 1};
        drawPicture({pixelsOf(*source), kProbeLength, kProbeLength, 1}, row, oursRows, row, row,
                    {true, {}, rounding});
        if (std::memcmp(ours, pixelsOf(*frame), sizeof ours) == 0) {
            return rounding;
        }
    }
    // Without a rounding, drawPicture declines the blends that need one.
    return std::nullopt;
}

}  // namespace

std::optional<PixelAlphaRounding> sdlsPixelAlphaRounding() {
    // An empty result is kept too, so a failed probe isn't retried.
    static const std::optional<PixelAlphaRounding> rounding = probe();
    return rounding;
}

}  // namespace zarvolt::engine
