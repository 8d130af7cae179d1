#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/material.h"
#include "fuzz/engine_run.h"
#include "fuzz/fuzz_folder.h"

// Any bytes as a material sidecar: a material, or one error line and none. Never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt;
    const std::filesystem::path root = fuzz::processFolder() / "material";
    fuzz::writeFile(root / "resources/materials/fuzz.material.json",
                    std::string_view(reinterpret_cast<const char*>(data), size));

    fuzz::EngineRun run(root);
    static_cast<void>(run.load<engine::Material>("materials/fuzz"));
    return 0;
}
