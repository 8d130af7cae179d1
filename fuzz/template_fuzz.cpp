#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/instantiate.h"
#include "engine/data/templates.h"
#include "fuzz/engine_run.h"
#include "fuzz/fuzz_folder.h"

// Any bytes as a template file of the app's component types: it is instanced into a scene and
// run for a frame, or there is one error line and nothing is made. Never a crash or a leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt;
    const std::filesystem::path root = fuzz::processFolder() / "template";
    fuzz::writeFile(root / "templates/fuzz.json",
                    std::string_view(reinterpret_cast<const char*>(data), size));

    fuzz::EngineRun run(root);
    engine::Engine& engine = run.engine;
    const int index = engine.scenes().addScene("fuzz", [](engine::Scene&) { return true; });
    engine.scenes().loadSceneNow(index);
    const engine::Template prefab = engine.runState<engine::Templates>().load("fuzz");
    if (prefab.empty()) {
        if (run.log.lines().size() != 1) {
            __builtin_trap();
        }
        return 0;
    }
    engine::instantiate(engine, prefab);
    engine.step();
    return 0;
}
