#pragma once

#include <cstddef>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace zarvolt::engine {

// What the physics world asks of a rigid-body simulation: the engine's side of the physics module,
// which holds the simulation (Bullet) and is opened when the first world is made. The calls are by
// the world, not by the body: a frame is one step call and one call that reads every body back,
// whatever the number of bodies, so nothing per body per frame crosses into the module.

// A body of the simulation's own; the engine only hands it back.
struct PhysicsBody;

struct PhysicsPlacement {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

// A box body, at rest where it is placed.
struct PhysicsBodyShape {
    glm::vec3 halfExtents{0.5f};
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool useGravity = true;
    bool detectCollisions = true;
    PhysicsPlacement placement;
};

class PhysicsSimulation {
public:
    virtual ~PhysicsSimulation() = default;

    virtual glm::vec3 gravity() const = 0;
    virtual void setGravity(const glm::vec3& gravity) = 0;

    // In the simulation until removed; removing frees it.
    virtual PhysicsBody* add(const PhysicsBodyShape& shape) = 0;
    virtual void remove(PhysicsBody* body) = 0;

    // Carries a body to a placement, keeping its velocity and turning its inertia with it.
    virtual void place(PhysicsBody* body, const PhysicsPlacement& placement) = 0;
    virtual void addImpulse(PhysicsBody* body, const glm::vec3& impulse) = 0;
    virtual void addTorqueImpulse(PhysicsBody* body, const glm::vec3& torqueImpulse) = 0;
    virtual glm::vec3 velocity(const PhysicsBody* body) const = 0;
    virtual void setVelocity(PhysicsBody* body, const glm::vec3& velocity) = 0;
    virtual glm::vec3 angularVelocity(const PhysicsBody* body) const = 0;
    virtual void setAngularVelocity(PhysicsBody* body, const glm::vec3& angularVelocity) = 0;

    // `steps` fixed steps of `stepSeconds` each.
    virtual void step(std::size_t steps, double stepSeconds) = 0;
    // Each body's placement into the slot of the same index.
    virtual void readPlacements(std::span<PhysicsBody* const> bodies,
                                std::span<PhysicsPlacement> placements) const = 0;
};

// The physics module's entry: a new simulation, which the caller owns.
using MakePhysicsSimulation = PhysicsSimulation*();
inline constexpr const char* kPhysicsModule = "bullet_physics";
inline constexpr const char* kMakePhysicsSimulationEntry = "zarvolt_make_physics_simulation";

}  // namespace zarvolt::engine
