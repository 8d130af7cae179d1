#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/app_component_types.h"
#include "engine/core/engine.h"
#include "engine/data/asset_folder.h"
#include "engine/data/field_registry.h"
#include "engine/data/resource_kinds.h"
#include "engine/data/resources.h"
#include "platform/fake/fake_log.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::fuzz {

// An engine on the fake log and a virtual clock over an asset folder, with the app's component
// types, as the program has them before its first scene.
struct EngineRun {
    explicit EngineRun(const std::filesystem::path& assets) : engine(services()) {
        engine.runState<engine::AssetFolder>().setRoot(assets);
        app::registerAppComponentTypes(engine.runState<engine::FieldRegistry>());
    }

    platform::Services services() {
        platform::Services made;
        made.log = &log;
        made.clock = &clock;
        return made;
    }

    // The resource at `path` as the program loads it; none comes with exactly one error line.
    template <typename R>
    std::shared_ptr<R> load(std::string_view path) {
        std::shared_ptr<R> resource = engine.runState<engine::Resources>().load<R>(path);
        if (!resource && log.lines().size() != 1) {
            __builtin_trap();
        }
        return resource;
    }

    platform::FakeLog log;
    platform::VirtualClock clock;
    engine::Engine engine;
};

}  // namespace zarvolt::fuzz
