#pragma once

#include <ostream>

#include "engine/render/image_geometry.h"
#include "engine/render/rect_f.h"

// GoogleTest finds these by argument lookup, so failures print the values instead of bytes.
namespace zarvolt::engine {

inline void PrintTo(const RectF& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

inline void PrintTo(const TexturedQuad& quad, std::ostream* out) {
    PrintTo(quad.source, out);
    *out << " -> ";
    PrintTo(quad.destination, out);
}

}  // namespace zarvolt::engine
