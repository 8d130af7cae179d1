#pragma once

#include <glm/vec3.hpp>

#include "engine/render/color.h"

namespace zarvolt::engine {

// One living particle, in world space. A renderer draws it as a square of side `size` centred on
// `position`, turned by `rotation` about the view axis, with its system's sprite multiplied by
// `color` and the system's material tint.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float size = 1.0f;
    Color color;
    // Degrees, and degrees per second.
    float rotation = 0.0f;
    float rotationSpeed = 0.0f;
    // Game time of its birth; it dies in the first frame whose game time reaches birth + lifetime.
    double birthTime = 0.0;
    float lifetime = 1.0f;
};

}  // namespace zarvolt::engine
