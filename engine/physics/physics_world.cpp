/*
 * Turns elapsed game time into fixed steps and carries placements between scene objects and their
 * simulated twins. In each Physics pass advance() asks stepsDue() for the count, lets the bodies
 * hand over moves made by code, steps, then reads all placements in one call and writes them back.
 * m_bodies and m_twins are parallel, so add() and remove() change both. Without a simulation both
 * stay empty, which is why the loops and remove() use m_simulation unchecked.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigid_body.h"
#include "platform/contract.h"

namespace zarvolt::engine {

namespace {
// Game time is a sum of frame deltas: a step due at exactly 1/60 s must not be missed for a last
// bit of rounding.
constexpr double kStepSlack = 1e-6;
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_engine(engine),
      m_simulation(makePhysicsSimulation(engine.log())),
      m_countFrom(engine.time().gameTime()) {
    if (m_simulation) {
        m_simulation->setGravity(m_gravity);
    }
    m_engine.addStageHook(FrameStage::Physics, [this] { advance(); });
}

PhysicsWorld::~PhysicsWorld() {
    // leaveWorld() clears each body's pointers, so a body that outlives the world does not call
    // remove() on it later.
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        m_simulation->remove(m_twins[i]);
        m_bodies[i]->leaveWorld();
    }
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    m_gravity = gravity;
    if (m_simulation) {
        m_simulation->setGravity(gravity);
    }
}

void PhysicsWorld::setStepRate(double stepsPerSecond) {
    // Written as a negation so that NaN is refused too.
    if (!(stepsPerSecond > 0)) {
        platform::contractFailed(&m_engine.log(), "PhysicsWorld::setStepRate needs a rate above 0");
        return;
    }
    m_stepRate = stepsPerSecond;
    // Steps counted at the old rate mean nothing at the new one. Going from 60 to 120 after 10 s
    // would compare 600 counted with 1200 reached and set off a burst of m_maxSubSteps.
    m_countFrom = m_engine.time().gameTime();
    m_stepsCounted = 0;
}

void PhysicsWorld::setMaxSubSteps(int steps) {
    m_maxSubSteps = std::max(steps, 1);
}

PhysicsBody* PhysicsWorld::add(RigidBody& body, const PhysicsBodyShape& shape) {
    if (!m_simulation) {
        return nullptr;
    }
    PhysicsBody* twin = m_simulation->add(shape);
    m_bodies.push_back(&body);
    m_twins.push_back(twin);
    return twin;
}

void PhysicsWorld::remove(RigidBody& body) {
    const auto at = std::find(m_bodies.begin(), m_bodies.end(), &body);
    if (at == m_bodies.end()) {
        return;
    }
    const auto index = at - m_bodies.begin();
    m_simulation->remove(m_twins[index]);
    // erase keeps the join order, which a swap with the last element would not.
    m_bodies.erase(at);
    m_twins.erase(m_twins.begin() + index);
}

std::int64_t PhysicsWorld::stepsDue() {
    const double elapsed = m_engine.time().gameTime() - m_countFrom;
    const auto reached = static_cast<std::int64_t>(std::floor(elapsed * m_stepRate + kStepSlack));
    const std::int64_t due = reached - m_stepsCounted;
    // Stores the full count, not the clamped one, and that is what drops a stall: at 60 steps per
    // second a 0.5 s frame has 30 due, 5 run by default and 25 are gone.
    m_stepsCounted = reached;
    return std::clamp<std::int64_t>(due, 0, m_maxSubSteps);
}

void PhysicsWorld::advance() {
    // Called even with no bodies, so time spent empty is not owed to the first body that joins.
    const std::int64_t steps = stepsDue();
    if (steps == 0 || m_bodies.empty()) {
        m_stepCount += steps;
        return;
    }
    for (RigidBody* body : m_bodies) {
        body->followObject();
    }
    m_simulation->step(static_cast<std::size_t>(steps), 1.0 / m_stepRate);
    m_stepCount += steps;
    m_placements.resize(m_bodies.size());
    m_simulation->readPlacements(m_twins, m_placements);
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        m_bodies[i]->writeToObject(m_placements[i]);
    }
}

}  // namespace zarvolt::engine
