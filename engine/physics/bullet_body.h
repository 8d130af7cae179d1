#pragma once

// Bullet's side of a rigid body, for the sources of engine/physics only: nothing outside this
// folder includes Bullet.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zarvolt::engine {

inline btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

inline glm::vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btTransform toBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                       toBullet(position));
}

// The shape and the body live together: the body points at its shape. Without a motion state,
// the body's world transform is the one truth about where it is (a motion state would hand out
// an interpolated placement that lags a step).
struct BulletBody {
    BulletBody(const glm::vec3& halfExtents, float mass)
        : shape(toBullet(halfExtents)), body(makeInfo(shape, mass)) {}

    static btRigidBody::btRigidBodyConstructionInfo makeInfo(btCollisionShape& shape, float mass) {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(mass, inertia);
        return {mass, nullptr, &shape, inertia};
    }

    btBoxShape shape;
    btRigidBody body;
    // The object's placement as the body last wrote or read it; a difference is code moving it.
    glm::vec3 knownPosition{0};
    glm::quat knownRotation{1, 0, 0, 0};
};

}  // namespace zarvolt::engine
