#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/data/asset_folder.h"
#include "engine/data/resource_kinds.h"
#include "engine/data/resources.h"
#include "engine/render/material.h"
#include "fuzz/fuzz_folder.h"
#include "platform/fake/fake_log.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

// Any bytes as a material sidecar: a material, or one error line and none. Never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt;
    const std::filesystem::path root = fuzz::processFolder() / "material";
    fuzz::writeFile(root / "resources/materials/fuzz.material.json",
                    std::string_view(reinterpret_cast<const char*>(data), size));

    platform::FakeLog log;
    platform::VirtualClock clock;
    platform::Services services;
    services.log = &log;
    services.clock = &clock;
    engine::Engine engine(services);
    engine.runState<engine::AssetFolder>().setRoot(root);
    const auto material =
        engine.runState<engine::Resources>().load<engine::Material>("materials/fuzz");
    if (!material && log.lines().size() != 1) {
        __builtin_trap();
    }
    return 0;
}
