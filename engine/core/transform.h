#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zarvolt::engine {

class Object;

// Placement of a scene object relative to its parent (local) and to the scene (world). Axes follow
// the engine's convention: right +x, up +y, forward +z. World values are computed from the chain
// of parents on each call, so they are never stale after a parent moves.
//
// On an object with a RectTransform, the x and y of the local position are the rectangle's pivot
// in its parent's rectangle; reading and writing them goes through the anchored position.
class Transform {
public:
    explicit Transform(Object& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const;
    void setLocalPosition(const glm::vec3& position);
    const glm::quat& localRotation() const { return m_localRotation; }
    void setLocalRotation(const glm::quat& rotation) { m_localRotation = rotation; }
    // Euler angles in degrees, applied z, then x, then y.
    void setLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return m_localScale; }
    void setLocalScale(const glm::vec3& scale) { m_localScale = scale; }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void setRotation(const glm::quat& rotation);
    // The world scale as far as a scale can describe it (exact without rotated non-uniform
    // parents).
    glm::vec3 lossyScale() const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

private:
    const Transform* parentTransform() const;

    Object& m_owner;
    glm::vec3 m_localPosition{0};
    glm::quat m_localRotation{1, 0, 0, 0};
    glm::vec3 m_localScale{1};
};

}  // namespace zarvolt::engine
