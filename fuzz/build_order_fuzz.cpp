#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/scene_files.h"
#include "fuzz/engine_run.h"
#include "fuzz/fuzz_folder.h"

// Any bytes as assets/scenes/build_order.json, beside two small scene files ("a", "b"): the
// scenes it lists are added and each loads or fails with its one line, or the list itself fails
// with one line and adds nothing. Never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt;
    const std::filesystem::path root = fuzz::processFolder() / "build_order";
    static const bool scenesWritten = [&] {
        fuzz::writeFile(root / "scenes/a.json", R"({"objects": [{"name": "A"}]})");
        fuzz::writeFile(root / "scenes/b.json", R"({"objects": [{"name": "B", "active": false}]})");
        return true;
    }();
    static_cast<void>(scenesWritten);
    fuzz::writeFile(root / "scenes/build_order.json",
                    std::string_view(reinterpret_cast<const char*>(data), size));

    fuzz::EngineRun run(root);
    engine::Engine& engine = run.engine;
    if (!engine::addSceneFiles(engine)) {
        if (run.log.lines().size() != 1 || engine.scenes().sceneCount() != 0) {
            __builtin_trap();
        }
        return 0;
    }
    for (int index = 0; index < engine.scenes().sceneCount() && index < 8; ++index) {
        engine.scenes().loadSceneNow(index);
        engine.step();
    }
    return 0;
}
