#pragma once

#include <array>
#include <span>

#include "engine/render/software_blend.h"

namespace zarvolt::engine {

// A triangle's corner as SDL's software renderer keeps it: a texel of the picture, and a point of
// the frame in half pixels.
struct TriangleCorner {
    int texelX = 0;
    int texelY = 0;
    int x = 0;
    int y = 0;
};

using Triangle3 = std::array<TriangleCorner, 3>;

// SDL 2's software renderer fills a textured triangle pixel by pixel: the pixels whose centres lie
// inside it by the top-left rule, each texel found from the pixel's barycentric weights by integer
// division, blended through its generic blitter with the triangle's colour as modulation. This
// does the same, to the bit, and faster, within `clip`, which lies inside the frame. False, with
// nothing drawn, when a corner lies far enough out to overflow SDL's integer arithmetic or a texel
// off the picture: SDL draws those.
bool blendTriangles(const PixelRows& picture, std::span<const Triangle3> triangles,
                    PixelRows& frame, const PixelRect& clip, const Modulation& modulation);

}  // namespace zarvolt::engine
