#pragma once

namespace zarvolt::engine {

// The 9-slice border of a sprite, in texture pixels from each edge.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool isZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    bool operator==(const SpriteBorder&) const = default;
};

}  // namespace zarvolt::engine
