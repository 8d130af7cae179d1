#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/bullet_body.h"
#include "engine/physics/rigid_body.h"
#include "platform/contract.h"

namespace zarvolt::engine {

namespace {
// Game time is a sum of frame deltas: a step due at exactly 1/60 s must not be missed for a last
// bit of rounding.
constexpr double kStepSlack = 1e-6;
}  // namespace

// Bullet's default pools hold 4096 contacts and collision algorithms up front, 4 MB for a world
// of a few dozen casings; past a pool's end Bullet allocates each one on its own.
btDefaultCollisionConstructionInfo pooledFor(int contacts) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = contacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = contacts;
    return info;
}

struct PhysicsWorld::Bullet {
    Bullet() { world.setGravity(toBullet(kDefaultGravity)); }

    btDefaultCollisionConfiguration configuration{pooledFor(256)};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_engine(engine),
      m_bullet(std::make_unique<Bullet>()),
      m_countFrom(engine.time().gameTime()) {
    m_engine.addStageHook(FrameStage::Physics, [this] { advance(); });
}

PhysicsWorld::~PhysicsWorld() {
    for (RigidBody* body : m_bodies) {
        m_bullet->world.removeRigidBody(&body->m_body->body);
        body->leaveWorld();
    }
}

glm::vec3 PhysicsWorld::gravity() const {
    return fromBullet(m_bullet->world.getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    // Bodies that do not use gravity carry a flag that keeps this off them.
    m_bullet->world.setGravity(toBullet(gravity));
}

void PhysicsWorld::setStepRate(double stepsPerSecond) {
    if (!(stepsPerSecond > 0)) {
        platform::contractFailed(&m_engine.log(), "PhysicsWorld::setStepRate needs a rate above 0");
        return;
    }
    m_stepRate = stepsPerSecond;
    m_countFrom = m_engine.time().gameTime();
    m_stepsCounted = 0;
}

void PhysicsWorld::setMaxSubSteps(int steps) {
    m_maxSubSteps = std::max(steps, 1);
}

void PhysicsWorld::add(RigidBody& body) {
    btRigidBody& bullet = body.m_body->body;
    if (!body.useGravity) {
        bullet.setFlags(bullet.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    if (body.detectCollisions) {
        m_bullet->world.addRigidBody(&bullet);
    } else {
        m_bullet->world.addRigidBody(&bullet, btBroadphaseProxy::DefaultFilter, 0);
    }
    if (!body.useGravity) {
        bullet.setGravity(btVector3(0, 0, 0));
    }
    m_bodies.push_back(&body);
}

void PhysicsWorld::remove(RigidBody& body) {
    m_bullet->world.removeRigidBody(&body.m_body->body);
    std::erase(m_bodies, &body);
}

std::int64_t PhysicsWorld::stepsDue() {
    const double elapsed = m_engine.time().gameTime() - m_countFrom;
    const auto reached = static_cast<std::int64_t>(std::floor(elapsed * m_stepRate + kStepSlack));
    const std::int64_t due = reached - m_stepsCounted;
    m_stepsCounted = reached;
    return std::clamp<std::int64_t>(due, 0, m_maxSubSteps);
}

void PhysicsWorld::advance() {
    const std::int64_t steps = stepsDue();
    if (steps == 0 || m_bodies.empty()) {
        m_stepCount += steps;
        return;
    }
    for (RigidBody* body : m_bodies) {
        body->followObject();
    }
    const auto step = static_cast<btScalar>(1.0 / m_stepRate);
    for (std::int64_t i = 0; i < steps; ++i) {
        // No sub-stepping inside Bullet: one call is one fixed step.
        m_bullet->world.stepSimulation(step, 0, step);
    }
    m_stepCount += steps;
    for (RigidBody* body : m_bodies) {
        body->writeToObject();
    }
}

}  // namespace zarvolt::engine
