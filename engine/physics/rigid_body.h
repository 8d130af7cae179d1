#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"

namespace zarvolt::engine {

class PhysicsWorld;
struct PhysicsBody;
struct PhysicsPlacement;

// A body the physics world moves: it takes its object's world placement when it is enabled (with
// no velocity), the world writes its motion to the object's Transform every frame, and it leaves
// the world when it is disabled or its object is destroyed. A box of `size` gives it its inertia
// and, with detectCollisions, its contacts with other bodies. In a run without the physics module
// it never joins the world: it stays where code puts it.
//
// The fields are read when the body is made, on enable; change them before that (scene data
// does).
class RigidBody : public Component {
public:
    // In the scene's mass units; must be above 0.
    float mass = 1.0f;
    bool useGravity = true;
    // Fraction of the velocity (of the spin) lost per second, 0..1.
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    // The box's full extents in scene units.
    glm::vec3 size{1.0f};
    bool detectCollisions = true;

    RigidBody();
    ~RigidBody() override;

    // True while enabled in an active object (and the run has physics): the world moves it.
    bool inWorld() const { return m_body != nullptr; }

    // In world axes, taking effect at once on the velocity (impulse / mass) and on the spin
    // (inverse inertia x torque impulse). A body not in the world ignores them.
    void addImpulse(const glm::vec3& impulse);
    void addTorqueImpulse(const glm::vec3& torqueImpulse);

    // World units per second; zero for a body not in the world.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    // Radians per second about the world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& angularVelocity);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;

    float checkedMass() const;
    // Carries the body to where code moved its object since the body last wrote it.
    void followObject();
    void writeToObject(const PhysicsPlacement& placement);
    // The world is going away before this body: forget it without touching it.
    void leaveWorld();

    // The world's twin of this body, while in the world.
    PhysicsBody* m_body = nullptr;
    PhysicsWorld* m_world = nullptr;
    // The object's placement as the body last wrote or read it; a difference is code moving it.
    glm::vec3 m_knownPosition{0};
    glm::quat m_knownRotation{1, 0, 0, 0};
};

void declareFields(ComponentFields<RigidBody>& fields);

}  // namespace zarvolt::engine
