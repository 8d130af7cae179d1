/*
 * Computes layout on demand from the anchors, pivot and size delta. Nothing is cached: rect()
 * needs size(), which needs the parent's rect(), so a call climbs the chain of UI parents and
 * picks up a change to any of them.
 */
#include "engine/core/rect_transform.h"

#include <cmath>

#include "engine/core/object.h"

namespace zarvolt::engine {

RectF RectTransform::parentRect() const {
    const Object* parent = m_owner.parent();
    const RectTransform* parentLayout = parent ? parent->rectTransform() : nullptr;
    return parentLayout ? parentLayout->rect() : RectF{};
}

namespace {
glm::vec2 cornerOf(const RectF& rect) {
    return {rect.x, rect.y};
}
glm::vec2 sizeOf(const RectF& rect) {
    return {rect.width, rect.height};
}
}  // namespace

glm::vec2 RectTransform::size() const {
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 800 *
    // 0.5 + 20 = 420.
    return sizeOf(parentRect()) * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

RectF RectTransform::rect() const {
    const glm::vec2 extent = size();
    return {-m_pivot.x * extent.x, -m_pivot.y * extent.y, extent.x, extent.y};
}

glm::vec2 RectTransform::anchorReference() const {
    const RectF parent = parentRect();
    return cornerOf(parent) + sizeOf(parent) * glm::mix(m_anchorMin, m_anchorMax, m_pivot);
}

std::optional<glm::vec2> RectTransform::screenPointToLocalPoint(glm::vec2 screenPoint) const {
    const glm::mat4 toLocal = m_owner.transform().worldToLocal();
    const glm::vec3 origin = toLocal * glm::vec4(screenPoint, 0, 1);
    const glm::vec3 direction = toLocal * glm::vec4(0, 0, 1, 0);
    if (std::abs(direction.z) < 1e-6f) {
        return std::nullopt;
    }
    // Slides along the view line to where local z is 0. With origin.z 10 and direction.z -2 the
    // factor is -5, and 10 - (-2 * -5) = 0.
    const glm::vec3 onPlane = origin - direction * (origin.z / direction.z);
    return glm::vec2(onPlane);
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
    const std::optional<glm::vec2> local = screenPointToLocalPoint(screenPoint);
    return local && rect().contains(*local);
}

}  // namespace zarvolt::engine
