#pragma once

namespace zarvolt::engine {

// Easing curves: how a tween's progress in time (0..1) maps to progress in value (0..1).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine };

float applyEase(Ease ease, float t);

}  // namespace zarvolt::engine
