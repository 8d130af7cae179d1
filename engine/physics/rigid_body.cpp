/*
 * Links a scene object to its simulated twin from onEnable() to onDisable(), with the world
 * calling followObject() before its steps and writeToObject() after them. m_body and m_world are
 * set and cleared together, so testing either one covers both. The known placement, refreshed on
 * enable and by both of those calls, tells a move made by code from motion the simulation wrote.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "platform/log.h"

namespace zarvolt::engine {

namespace {
// The error text in checkedMass() spells this value out, so the two must change together.
constexpr float kSmallestMass = 0.001f;
}  // namespace

RigidBody::RigidBody() = default;

// The world holds a plain pointer to this body, so one destroyed while still joined has to be
// taken out, or the next advance() would use it.
RigidBody::~RigidBody() {
    if (m_world) {
        m_world->remove(*this);
    }
}

float RigidBody::checkedMass() const {
    // NaN fails this test as well and gets the smallest mass.
    if (mass > 0) {
        return mass;
    }
    // Bullet takes a mass of 0 for a body that never moves, which no scene means here.
    log().error("RigidBody on " + object().name() +
                ": a mass of 0 or less would never move; it gets the smallest mass, 0.001");
    return kSmallestMass;
}

void RigidBody::onEnable() {
    // The twin starts from this same placement, so the first followObject() sees a difference only
    // if the object moves after this point.
    m_knownPosition = transform().position();
    m_knownRotation = transform().rotation();
    const PhysicsBodyShape shape{.halfExtents = size * 0.5f,
                                 .mass = checkedMass(),
                                 .linearDamping = linearDamping,
                                 .angularDamping = angularDamping,
                                 .useGravity = useGravity,
                                 .detectCollisions = detectCollisions,
                                 .placement = {m_knownPosition, m_knownRotation}};
    PhysicsWorld& world = engine().runState<PhysicsWorld>();
    m_body = world.add(*this, shape);
    // Stays null when add() gave no twin, so the destructor and onDisable() have nothing to
    // remove.
    m_world = m_body ? &world : nullptr;
}

void RigidBody::onDisable() {
    if (m_world) {
        m_world->remove(*this);
    }
    // remove() has freed the twin, so the pointers go now; the destructor then does not remove the
    // body a second time.
    leaveWorld();
}

void RigidBody::leaveWorld() {
    m_world = nullptr;
    m_body = nullptr;
}

void RigidBody::addImpulse(const glm::vec3& impulse) {
    if (m_body) {
        m_world->simulation().addImpulse(m_body, impulse);
    }
}

void RigidBody::addTorqueImpulse(const glm::vec3& torqueImpulse) {
    if (m_body) {
        m_world->simulation().addTorqueImpulse(m_body, torqueImpulse);
    }
}

glm::vec3 RigidBody::velocity() const {
    return m_body ? m_world->simulation().velocity(m_body) : glm::vec3(0);
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (m_body) {
        m_world->simulation().setVelocity(m_body, velocity);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    return m_body ? m_world->simulation().angularVelocity(m_body) : glm::vec3(0);
}

void RigidBody::setAngularVelocity(const glm::vec3& angularVelocity) {
    if (m_body) {
        m_world->simulation().setAngularVelocity(m_body, angularVelocity);
    }
}

void RigidBody::followObject() {
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    // An untouched object skips place(), so the simulation goes on from its own placement and not
    // from the Transform's rounded copy. The comparison is exact: any change in either value,
    // however small, carries the body over.
    if (position == m_knownPosition && rotation == m_knownRotation) {
        return;
    }
    m_knownPosition = position;
    m_knownRotation = rotation;
    m_world->simulation().place(m_body, {position, rotation});
}

void RigidBody::writeToObject(const PhysicsPlacement& placement) {
    transform().setPosition(placement.position);
    transform().setRotation(placement.rotation);
    // Read back, not kept as asked for: the Transform rounds, and what it reports is what the
    // next frame compares.
    m_knownPosition = transform().position();
    m_knownRotation = transform().rotation();
}

}  // namespace zarvolt::engine
