#pragma once

#include <cstdint>

namespace zarvolt::engine {

// Whole pixels: x and y from the top-left corner, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// 32-bit RGBA pixels in rows of `pitch` pixels, red in the lowest byte.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// SDL 2's software renderer blends a picture over its frame, unmodulated, with two kinds of
// arithmetic that round differently: a copy at the picture's own size, and a picture outside the
// frame's edges (first stretched alone), go through its per-pixel-alpha blitter; a stretched
// picture inside the frame goes through its generic blend-and-scale one. These do the same, to
// the bit, several times faster: `from` of `picture` is drawn at `to` (stretched by nearest
// texels when the sizes differ), within `clip`, which lies inside the frame. `to` is where SDL
// puts the copy, in the frame's pixels.
//
// False, with nothing drawn, for what SDL would clip in floating point first (a stretched copy
// inside the frame crossing the clip), or take apart (a source outside the picture): SDL draws
// those.
bool blendPicture(const PixelRows& picture, const PixelRect& from, PixelRows& frame,
                  const PixelRect& to, const PixelRect& clip);

}  // namespace zarvolt::engine
