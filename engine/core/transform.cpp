/*
 * Composes placement up the parent chain: a world matrix, rotation or scale is the parent's world
 * value times the local one, recursing until an object has no parent. Nothing is cached, so each
 * world read costs a step per ancestor. The world setters work backwards, taking the parent's part
 * out and storing a local value.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace zarvolt::engine {

const Transform* Transform::parentTransform() const {
    const Object* parent = m_owner.parent();
    return parent ? &parent->transform() : nullptr;
}

glm::vec3 Transform::localPosition() const {
    if (const RectTransform* rect = m_owner.rectTransform()) {
        return {rect->anchorReference() + rect->anchoredPosition(), m_localPosition.z};
    }
    return m_localPosition;
}

void Transform::setLocalPosition(const glm::vec3& position) {
    if (RectTransform* rect = m_owner.rectTransform()) {
        rect->setAnchoredPosition(glm::vec2(position) - rect->anchorReference());
    }
    // With a rectangle only z is read back from here; x and y come from the anchored position.
    m_localPosition = position;
}

// Quaternion products apply right to left, hence z is the last factor. Degrees (0, 90, 0) turn +z
// to +x.
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    m_localRotation = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
                      glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

glm::mat4 Transform::localMatrix() const {
    return glm::translate(glm::mat4(1), localPosition()) * glm::mat4_cast(m_localRotation) *
           glm::scale(glm::mat4(1), m_localScale);
}

glm::mat4 Transform::localToWorld() const {
    const Transform* parent = parentTransform();
    return parent ? parent->localToWorld() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

void Transform::setPosition(const glm::vec3& position) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? glm::vec3(parent->worldToLocal() * glm::vec4(position, 1))
                            : position);
}

glm::quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(const glm::quat& rotation) {
    const Transform* parent = parentTransform();
    // World is parent * local, so the parent's inverse goes on the left; a parent and target both
    // at 90 degrees about y leave the identity.
    m_localRotation = parent ? glm::inverse(parent->rotation()) * rotation : rotation;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? parent->lossyScale() * m_localScale : m_localScale;
}

}  // namespace zarvolt::engine
