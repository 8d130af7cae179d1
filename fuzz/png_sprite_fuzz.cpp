#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/data/asset_folder.h"
#include "engine/data/resource_kinds.h"
#include "engine/data/resources.h"
#include "engine/render/sprite.h"
#include "fuzz/fuzz_folder.h"
#include "platform/fake/fake_log.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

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

    platform::FakeLog log;
    platform::VirtualClock clock;
    platform::Services services;
    services.log = &log;
    services.clock = &clock;
    engine::Engine engine(services);
    engine.runState<engine::AssetFolder>().setRoot(root);
    const auto sprite = engine.runState<engine::Resources>().load<engine::Sprite>("sprites/fuzz");
    if (!sprite && log.lines().size() != 1) {
        __builtin_trap();
    }
    if (sprite) {
        const platform::PixelImage& pixels = sprite->texture->pixels();
        if (pixels.rgba.size() !=
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
            __builtin_trap();
        }
    }
    return 0;
}
