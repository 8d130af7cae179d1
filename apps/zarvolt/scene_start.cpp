#include "apps/zarvolt/scene_start.h"

#include "engine/core/engine.h"
#include "platform/log.h"

namespace zarvolt::program {

bool startScenes(engine::Engine& /*engine*/, const std::filesystem::path& assets,
                 platform::Log& log) {
    log.info("No scene files in " + (assets / "scenes").string() + "; starting on an empty scene");
    return true;
}

}  // namespace zarvolt::program
