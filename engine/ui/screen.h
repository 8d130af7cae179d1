#pragma once

#include <glm/vec2.hpp>

#include "engine/render/texture.h"

namespace zarvolt::engine {

class Engine;

// The screen the app draws on, as the app sees it: its size in pixels, and at the end of a frame
// the frame's picture. A run that draws nothing (no render device) has the host's screen size and
// no picture to read.
class Screen {
public:
    static int width(Engine& engine);
    static int height(Engine& engine);

    // Copies the finished frame's pixels in the rectangle at `origin` of `size` (pixels, counted
    // from the bottom-left corner, as textures count them) into `texture` at `at`; the parts of
    // either that lie outside their picture are left out. False, with the texture untouched, when
    // the run has no frame to read.
    static bool readPixels(Engine& engine, glm::ivec2 origin, glm::ivec2 size, Texture& texture,
                           glm::ivec2 at);
};

}  // namespace zarvolt::engine
