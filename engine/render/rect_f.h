#pragma once

#include <glm/vec2.hpp>

namespace zarvolt::engine {

// An axis-aligned rectangle: its corner with the smallest coordinates and its size.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }
    // Half-open, so two rectangles that share an edge never both contain a point on it.
    bool contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const RectF&) const = default;
};

}  // namespace zarvolt::engine
