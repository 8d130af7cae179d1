#include "engine/physics/rigid_body.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_body.h"
#include "engine/physics/physics_world.h"
#include "platform/log.h"

namespace zarvolt::engine {

namespace {
constexpr float kSmallestMass = 0.001f;
}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    if (m_world) {
        m_world->remove(*this);
    }
}

float RigidBody::checkedMass() const {
    if (mass > 0) {
        return mass;
    }
    // Bullet takes a mass of 0 for a body that never moves, which no scene means here.
    log().error("RigidBody on " + object().name() +
                ": a mass of 0 or less would never move; it gets the smallest mass, 0.001");
    return kSmallestMass;
}

void RigidBody::onEnable() {
    m_body = std::make_unique<BulletBody>(size * 0.5f, checkedMass());
    btRigidBody& body = m_body->body;
    body.setDamping(linearDamping, angularDamping);
    // Bodies fly free without a floor to rest on; a sleeping one would ignore the next impulse.
    body.setActivationState(DISABLE_DEACTIVATION);
    m_body->knownPosition = transform().position();
    m_body->knownRotation = transform().rotation();
    body.setCenterOfMassTransform(toBullet(m_body->knownPosition, m_body->knownRotation));
    m_world = &engine().runState<PhysicsWorld>();
    m_world->add(*this);
}

void RigidBody::onDisable() {
    if (m_world) {
        m_world->remove(*this);
    }
    m_world = nullptr;
    m_body.reset();
}

void RigidBody::leaveWorld() {
    m_world = nullptr;
    m_body.reset();
}

void RigidBody::addImpulse(const glm::vec3& impulse) {
    if (m_body) {
        m_body->body.applyCentralImpulse(toBullet(impulse));
    }
}

void RigidBody::addTorqueImpulse(const glm::vec3& torqueImpulse) {
    if (m_body) {
        m_body->body.applyTorqueImpulse(toBullet(torqueImpulse));
    }
}

glm::vec3 RigidBody::velocity() const {
    return m_body ? fromBullet(m_body->body.getLinearVelocity()) : glm::vec3(0);
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (m_body) {
        m_body->body.setLinearVelocity(toBullet(velocity));
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    return m_body ? fromBullet(m_body->body.getAngularVelocity()) : glm::vec3(0);
}

void RigidBody::setAngularVelocity(const glm::vec3& angularVelocity) {
    if (m_body) {
        m_body->body.setAngularVelocity(toBullet(angularVelocity));
    }
}

void RigidBody::followObject() {
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    if (position == m_body->knownPosition && rotation == m_body->knownRotation) {
        return;
    }
    m_body->knownPosition = position;
    m_body->knownRotation = rotation;
    // Unlike setWorldTransform, this also turns the inertia to the new rotation.
    m_body->body.setCenterOfMassTransform(toBullet(position, rotation));
}

void RigidBody::writeToObject() {
    const btTransform& placement = m_body->body.getWorldTransform();
    const btQuaternion turn = placement.getRotation();
    transform().setPosition(fromBullet(placement.getOrigin()));
    transform().setRotation(glm::quat(turn.w(), turn.x(), turn.y(), turn.z()));
    // Read back, not kept as asked for: the Transform rounds, and what it reports is what the
    // next frame compares.
    m_body->knownPosition = transform().position();
    m_body->knownRotation = transform().rotation();
}

}  // namespace zarvolt::engine
