#pragma once

#include <cstdint>
#include <optional>

namespace zarvolt::engine {

// Whole pixels: x and y from the top-left corner, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The pixels both rectangles cover; empty (zero width or height) where they do not meet.
PixelRect intersection(const PixelRect& a, const PixelRect& b);

// 32-bit RGBA pixels in rows of `pitch` pixels, red in the lowest byte.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// A texture's colour and alpha modulation, 255 each for none.
struct Modulation {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// SDL picks its per-pixel-alpha blitter by how it was built and the processor it runs on, and the
// two known here round apart. By channel (its MMX one, on x86): each colour channel becomes
// (source x alpha >> 8) + (frame x (255 - alpha) >> 8), the alpha channel
// (source alpha x 255 >> 8) + (frame alpha x (255 - alpha) >> 8). Paired (its C one, elsewhere, as
// on aarch64): each colour channel becomes frame + ((source - frame) x alpha >> 8), red and blue
// in one 32-bit word where a negative red difference borrows from blue's, and the alpha channel
// alpha + (frame alpha x (255 - alpha) >> 8).
enum class PixelAlphaRounding { ByChannel, Paired };

struct PictureDraw {
    // Blended over the frame, or copied onto it.
    bool blend = true;
    Modulation modulation;
    // How SDL's per-pixel-alpha blitter rounds here; none for one that rounds in neither known way.
    std::optional<PixelAlphaRounding> pixelAlpha;
};

// SDL 2's software renderer draws a picture onto its frame through several blitters that round
// differently: unmodulated, a copy at the picture's own size, and a picture outside the frame's
// edges (first stretched alone), go through its per-pixel-alpha blitter, a stretched picture
// inside the frame through its generic blend-and-scale one, and every modulated picture through
// the generic one. This does what they do, to the bit, several times faster: `from` of `picture`
// is drawn at `to` (stretched by nearest texels when the sizes differ), within `clip`, which lies
// inside the frame. `to` is where SDL puts the copy, in the frame's pixels.
//
// False, with nothing drawn, for what SDL would clip in floating point first (a stretched copy
// inside the frame crossing the clip), take apart (a source outside the picture), modulate
// without blending or blend per pixel alpha in a way not known here: SDL draws those.
bool drawPicture(const PixelRows& picture, const PixelRect& from, PixelRows& frame,
                 const PixelRect& to, const PixelRect& clip, const PictureDraw& how);

// A row of `count` pixels through SDL's generic blitter: the blend of `source` over `frame` that
// drawPicture gives a modulated picture.
void blendThroughGenericBlitter(const std::uint32_t* source, std::uint32_t* frame, int count,
                                const Modulation& modulation);

}  // namespace zarvolt::engine
