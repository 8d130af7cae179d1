/*
 * Combines a sprite's colour with its material's and turns depth into a drawing scale.
 */
#include "engine/ui/sprite_renderer.h"

#include <algorithm>

namespace zarvolt::engine {

Color SpriteRenderer::tint() const {
    const Material* current = material.current();
    return current ? color * current->color() : color;
}

// The divisor's floor caps growth: from depth -900 on towards the viewer, 1000 / 100 gives 10.
float depthScale(float depth) {
    return kDepthFocalLength / std::max(kDepthFocalLength + depth, kDepthFocalLength / 10.0f);
}

}  // namespace zarvolt::engine
