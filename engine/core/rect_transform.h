#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/render/rect_f.h"

namespace zarvolt::engine {

class Object;

// The layout of a UI element inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle (min and max corner); the pivot is a fraction of the element's own rectangle; the size
// delta is what the element adds to the span of its anchors; the anchored position places the
// pivot relative to the anchors' reference point (the anchors interpolated at the pivot). A parent
// without a RectTransform counts as a rectangle of size 0 at its origin.
//
// World space of a UI element is the canvas's space; a screen-overlay canvas places its root so
// that world units are screen pixels, origin at the lower-left corner, y up. Screen points use
// that convention.
class RectTransform {
public:
    explicit RectTransform(Object& owner) : m_owner(owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    glm::vec2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(glm::vec2 anchor) { m_anchorMin = anchor; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(glm::vec2 anchor) { m_anchorMax = anchor; }
    void setAnchors(glm::vec2 min, glm::vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    glm::vec2 pivot() const { return m_pivot; }
    void setPivot(glm::vec2 pivot) { m_pivot = pivot; }
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(glm::vec2 size) { m_sizeDelta = size; }
    glm::vec2 anchoredPosition() const { return m_anchoredPosition; }
    void setAnchoredPosition(glm::vec2 position) { m_anchoredPosition = position; }

    glm::vec2 size() const;
    // The element's rectangle in its own space, measured from the pivot.
    RectF rect() const;
    // Where the pivot sits in the parent's space when the anchored position is zero.
    glm::vec2 anchorReference() const;

    // The point of the element's plane under a screen point, in the element's space (from the
    // pivot); none when the element's plane is seen edge-on.
    std::optional<glm::vec2> screenPointToLocalPoint(glm::vec2 screenPoint) const;
    bool containsScreenPoint(glm::vec2 screenPoint) const;

private:
    RectF parentRect() const;

    Object& m_owner;
    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f};
    glm::vec2 m_anchoredPosition{0.0f};
};

}  // namespace zarvolt::engine
