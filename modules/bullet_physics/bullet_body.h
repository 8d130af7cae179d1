#pragma once

// Bullet's side of a rigid body, for the physics module's sources only: nothing of the engine
// includes Bullet.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics_simulation.h"

inline btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

inline glm::vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btTransform toBullet(const zarvolt::engine::PhysicsPlacement& placement) {
    const glm::quat& rotation = placement.rotation;
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                       toBullet(placement.position));
}

// The shape and the body live together: the body points at its shape. Without a motion state,
// the body's world transform is the one truth about where it is (a motion state would hand out
// an interpolated placement that lags a step).
struct zarvolt::engine::PhysicsBody {
    PhysicsBody(const glm::vec3& halfExtents, float mass)
        : shape(toBullet(halfExtents)), body(makeInfo(shape, mass)) {}

    static btRigidBody::btRigidBodyConstructionInfo makeInfo(btCollisionShape& shape, float mass) {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(mass, inertia);
        return {mass, nullptr, &shape, inertia};
    }

    btBoxShape shape;
    btRigidBody body;
};
