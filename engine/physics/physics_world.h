#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/physics_simulation.h"

namespace zarvolt::engine {

class Engine;
class RigidBody;

// The rigid-body world of one engine run (per-run state: engine.runState<PhysicsWorld>()), made
// by the first RigidBody that is enabled.
//
// It steps at a fixed rate on game time, in the frame's Physics pass: as many fixed steps as the
// game time since the world was made calls for, at most maxSubSteps a frame (a longer stall is
// dropped, not caught up, so a slow frame cannot snowball). Before the steps, a body whose object
// was moved by code since the last frame is carried to the new placement, keeping its velocity;
// after them, each body's placement is written to its object's Transform.
//
// The simulation is the physics module's, opened with the first world; a run where it cannot be
// opened has a world without one, whose bodies never join it (they stay where code puts them).
//
// Units are the scene's. The UI canvas counts in hundreds of units (1280 x 720), so the default
// gravity is canvas-sized: (0, -2000, 0) units/s^2, about a fall across the screen in 0.85 s.
class PhysicsWorld {
public:
    static constexpr glm::vec3 kDefaultGravity{0.0f, -2000.0f, 0.0f};
    static constexpr double kDefaultStepRate = 60.0;
    static constexpr int kDefaultMaxSubSteps = 5;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const { return m_gravity; }
    void setGravity(const glm::vec3& gravity);

    double stepRate() const { return m_stepRate; }
    // Steps per second; counting starts again from the current game time.
    void setStepRate(double stepsPerSecond);
    int maxSubSteps() const { return m_maxSubSteps; }
    void setMaxSubSteps(int steps);

    // False when the physics module could not be opened: no body joins the world.
    bool simulates() const { return m_simulation != nullptr; }
    std::size_t bodyCount() const { return m_bodies.size(); }
    // Fixed steps simulated since the world was made.
    std::int64_t stepCount() const { return m_stepCount; }

private:
    friend class RigidBody;

    // The body's simulated twin, or null when there is no simulation.
    PhysicsBody* add(RigidBody& body, const PhysicsBodyShape& shape);
    void remove(RigidBody& body);
    PhysicsSimulation& simulation() { return *m_simulation; }
    void advance();
    std::int64_t stepsDue();

    Engine& m_engine;
    std::unique_ptr<PhysicsSimulation> m_simulation;
    glm::vec3 m_gravity = kDefaultGravity;
    // In the order they joined, so every run writes them back in the same order; the twins and
    // the placements read back are at the same index.
    std::vector<RigidBody*> m_bodies;
    std::vector<PhysicsBody*> m_twins;
    std::vector<PhysicsPlacement> m_placements;
    double m_stepRate = kDefaultStepRate;
    int m_maxSubSteps = kDefaultMaxSubSteps;
    double m_countFrom = 0;
    std::int64_t m_stepsCounted = 0;
    std::int64_t m_stepCount = 0;
};

}  // namespace zarvolt::engine
