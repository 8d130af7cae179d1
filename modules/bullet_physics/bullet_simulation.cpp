#include "modules/bullet_physics/bullet_body.h"
#include "platform/module.h"

namespace zarvolt::engine {
namespace {

// Bullet's default pools hold 4096 contacts and collision algorithms up front, 4 MB for a world
// of a few dozen casings; past a pool's end Bullet allocates each one on its own.
btDefaultCollisionConstructionInfo pooledFor(int contacts) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = contacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = contacts;
    return info;
}

class BulletSimulation final : public PhysicsSimulation {
public:
    glm::vec3 gravity() const override { return fromBullet(m_world.getGravity()); }

    void setGravity(const glm::vec3& gravity) override {
        // Bodies that do not use gravity carry a flag that keeps this off them.
        m_world.setGravity(toBullet(gravity));
    }

    PhysicsBody* add(const PhysicsBodyShape& shape) override {
        auto* made = new PhysicsBody(shape.halfExtents, shape.mass);
        btRigidBody& body = made->body;
        body.setDamping(shape.linearDamping, shape.angularDamping);
        // Bodies fly free without a floor to rest on; a sleeping one would ignore the next
        // impulse.
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setCenterOfMassTransform(toBullet(shape.placement));
        if (!shape.useGravity) {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
        if (shape.detectCollisions) {
            m_world.addRigidBody(&body);
        } else {
            m_world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, 0);
        }
        if (!shape.useGravity) {
            body.setGravity(btVector3(0, 0, 0));
        }
        return made;
    }

    void remove(PhysicsBody* body) override {
        m_world.removeRigidBody(&body->body);
        delete body;
    }

    void place(PhysicsBody* body, const PhysicsPlacement& placement) override {
        // Unlike setWorldTransform, this also turns the inertia to the new rotation.
        body->body.setCenterOfMassTransform(toBullet(placement));
    }

    void addImpulse(PhysicsBody* body, const glm::vec3& impulse) override {
        body->body.applyCentralImpulse(toBullet(impulse));
    }

    void addTorqueImpulse(PhysicsBody* body, const glm::vec3& torqueImpulse) override {
        body->body.applyTorqueImpulse(toBullet(torqueImpulse));
    }

    glm::vec3 velocity(const PhysicsBody* body) const override {
        return fromBullet(body->body.getLinearVelocity());
    }

    void setVelocity(PhysicsBody* body, const glm::vec3& velocity) override {
        body->body.setLinearVelocity(toBullet(velocity));
    }

    glm::vec3 angularVelocity(const PhysicsBody* body) const override {
        return fromBullet(body->body.getAngularVelocity());
    }

    void setAngularVelocity(PhysicsBody* body, const glm::vec3& angularVelocity) override {
        body->body.setAngularVelocity(toBullet(angularVelocity));
    }

    void step(std::size_t steps, double stepSeconds) override {
        const auto step = static_cast<btScalar>(stepSeconds);
        for (std::size_t i = 0; i < steps; ++i) {
            // No sub-stepping inside Bullet: one call is one fixed step.
            m_world.stepSimulation(step, 0, step);
        }
    }

    void readPlacements(std::span<PhysicsBody* const> bodies,
                        std::span<PhysicsPlacement> placements) const override {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const btTransform& placement = bodies[i]->body.getWorldTransform();
            const btQuaternion turn = placement.getRotation();
            placements[i] = {fromBullet(placement.getOrigin()),
                             glm::quat(turn.w(), turn.x(), turn.y(), turn.z())};
        }
    }

private:
    btDefaultCollisionConfiguration m_configuration{pooledFor(256)};
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
};

}  // namespace
}  // namespace zarvolt::engine

ZARVOLT_MODULE_ENTRY zarvolt::engine::PhysicsSimulation* zarvolt_make_physics_simulation() {
    return new zarvolt::engine::BulletSimulation();
}
