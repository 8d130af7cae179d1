/*
 * Registers the app's component types and sets the asset root, then loads scene 0 if there is a
 * build order.
 */
#include "apps/zarvolt/scene_start.h"

#include <system_error>

#include "app/app_component_types.h"
#include "engine/core/engine.h"
#include "engine/data/asset_folder.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "platform/log.h"

namespace zarvolt::program {

bool startScenes(engine::Engine& engine, const std::filesystem::path& assets, platform::Log& log) {
    app::registerAppComponentTypes(engine.runState<engine::FieldRegistry>());
    engine::AssetFolder& folder = engine.runState<engine::AssetFolder>();
    folder.setRoot(assets);
    std::error_code ignored;
    // With an error code exists() does not throw: a failed lookup gives false and counts as no
    // scene files, which is still a successful start.
    if (!std::filesystem::exists(folder.scenes() / "build_order.json", ignored)) {
        log.info("No scene files in " + folder.scenes().string() + "; starting on an empty scene");
        return true;
    }
    return engine::addSceneFiles(engine) && engine.scenes().loadSceneNow(0);
}

}  // namespace zarvolt::program
