#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/sprite.h"
#include "fuzz/engine_run.h"
#include "fuzz/fuzz_folder.h"

// Any bytes as a PNG sprite and its sidecar (cut in two at "\n--\n"): the sprite loads and
// decodes, or there is one error line and no sprite. Never a crash, a leak or a picture allocated
// past the size a picture may take.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt;
    const auto [png, sidecar] =
        fuzz::splitInTwo(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::filesystem::path root = fuzz::processFolder() / "png";
    std::filesystem::remove_all(root);
    fuzz::writeFile(root / "resources/sprites/fuzz.png", png);
    if (!sidecar.empty()) {
        fuzz::writeFile(root / "resources/sprites/fuzz.sprite.json", sidecar);
    }

    fuzz::EngineRun run(root);
    const auto sprite = run.load<engine::Sprite>("sprites/fuzz");
    if (sprite) {
        const platform::PixelImage& pixels = sprite->texture->pixels();
        if (pixels.rgba.size() !=
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
