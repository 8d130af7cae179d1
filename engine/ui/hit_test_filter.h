#pragma once

#include <glm/vec2.hpp>

namespace zarvolt::engine {

// A component that narrows where an element takes the pointer. Every enabled filter on the
// element's object and on its parents up to the canvas is asked; the element is hit only when
// all of them accept the point, and otherwise the pointer reaches whatever lies beneath. `sp` is a
// canvas point; canvases here are overlays, so there is no event camera to pass.
class HitTestFilter {
public:
    virtual bool isRaycastLocationValid(glm::vec2 sp) = 0;

protected:
    ~HitTestFilter() = default;
};

}  // namespace zarvolt::engine
