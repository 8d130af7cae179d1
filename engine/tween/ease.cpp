/*
 * Maps linear progress to eased progress with u = 1 - t, the time left, so the Out curves mirror
 * the In ones.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace zarvolt::engine {

float applyEase(Ease ease, float t) {
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            // Both halves meet at 0.5; t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    }
    return t;
}

}  // namespace zarvolt::engine
