#pragma once

#include <memory>

#include "engine/physics/physics_simulation.h"

namespace zarvolt::platform {
class Log;
}

namespace zarvolt::engine {

// A new simulation from the physics module, which is opened on the first call and stays open for
// the rest of the process. Without the module (missing, or not one) there is none: the line that
// says why goes to `log` once, and the game runs on with bodies that stay where they are put.
std::unique_ptr<PhysicsSimulation> makePhysicsSimulation(platform::Log& log);

}  // namespace zarvolt::engine
