/*
 * Keeps the outcome of opening the module, success or failure, in a static that every call shares,
 * so a failed open is not tried again; each call after a success has the module's entry make a
 * separate simulation.
 */
#include "engine/physics/physics_module.h"

#include <utility>
#include <variant>

#include "platform/log.h"
#include "platform/module.h"

namespace zarvolt::engine {

std::unique_ptr<PhysicsSimulation> makePhysicsSimulation(platform::Log& log) {
    static std::variant<platform::Module, platform::ModuleError> opened = platform::Module::open(
        platform::programModuleFolder(), kPhysicsModule, kMakePhysicsSimulationEntry);
    static bool failureTold = false;
    if (auto* failure = std::get_if<platform::ModuleError>(&opened)) {
        // exchange returns the flag's old value, so only the first failing call logs.
        if (!std::exchange(failureTold, true)) {
            log.error(failure->message + "; the game goes on without physics");
        }
        return nullptr;
    }
    auto* make = std::get<platform::Module>(opened).entryAs<MakePhysicsSimulation>();
    return std::unique_ptr<PhysicsSimulation>(make());
}

}  // namespace zarvolt::engine
