#include "engine/core/rect_transform.h"

#include <cmath>

#include "engine/core/object.h"

namespace zarvolt::engine {

Rect RectTransform::parentRect() const {
    const Object* parent = m_owner.parent();
    const RectTransform* parentLayout = parent ? parent->rectTransform() : nullptr;
    return parentLayout ? parentLayout->rect() : Rect{};
}

glm::vec2 RectTransform::size() const {
    return parentRect().size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

Rect RectTransform::rect() const {
    const glm::vec2 extent = size();
    return {-m_pivot.x * extent.x, -m_pivot.y * extent.y, extent.x, extent.y};
}

glm::vec2 RectTransform::anchorReference() const {
    const Rect parent = parentRect();
    return parent.min() + parent.size() * glm::mix(m_anchorMin, m_anchorMax, m_pivot);
}

std::optional<glm::vec2> RectTransform::screenPointToLocalPoint(glm::vec2 screenPoint) const {
    const glm::mat4 toLocal = m_owner.transform().worldToLocal();
    const glm::vec3 origin = toLocal * glm::vec4(screenPoint, 0, 1);
    const glm::vec3 direction = toLocal * glm::vec4(0, 0, 1, 0);
    if (std::abs(direction.z) < 1e-6f) {
        return std::nullopt;
    }
    const glm::vec3 onPlane = origin - direction * (origin.z / direction.z);
    return glm::vec2(onPlane);
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
    const std::optional<glm::vec2> local = screenPointToLocalPoint(screenPoint);
    return local && rect().contains(*local);
}

}  // namespace zarvolt::engine
