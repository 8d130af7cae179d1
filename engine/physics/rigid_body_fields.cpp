/*
 * Binds text names to the settings of RigidBody.
 */
#include "engine/data/field_declarations.h"
#include "engine/physics/rigid_body.h"

namespace zarvolt::engine {

void declareFields(ComponentFields<RigidBody>& fields) {
    // Velocity has no entry: it lives in the Bullet body, which exists only between onEnable and
    // onDisable.
    fields.field("mass", &RigidBody::mass)
        .field("useGravity", &RigidBody::useGravity)
        .field("linearDamping", &RigidBody::linearDamping)
        .field("angularDamping", &RigidBody::angularDamping)
        .field("size", &RigidBody::size)
        .field("detectCollisions", &RigidBody::detectCollisions);
}

}  // namespace zarvolt::engine
