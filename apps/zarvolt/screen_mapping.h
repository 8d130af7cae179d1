#pragma once

#include <glm/vec2.hpp>

#include "engine/render/canvas_fit.h"

namespace zarvolt::program {

// The screen as it is drawn now: its size in device pixels and the canvas fitted into it.
struct ScreenMapping {
    glm::ivec2 screen{0, 0};
    engine::CanvasFit fit;
};

}  // namespace zarvolt::program
