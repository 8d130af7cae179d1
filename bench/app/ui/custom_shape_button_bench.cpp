// The alpha hit test of a shaped button on the OK button's sprite, nine-sliced at the size the
// policy window draws it, against the engine's own alpha threshold of an image on the same
// sprite: the time of one test and the allocations it makes (none is expected of either).
#include "app/ui/custom_shape_button.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/support/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::app {
namespace {

std::shared_ptr<engine::Sprite> okSprite() {
    const char* assets = std::getenv("ZARVOLT_ASSETS");
    const std::filesystem::path file = std::filesystem::path(assets ? assets : "assets") /
                                       "resources/sprites/ui/policy/ok_dark.png";
    engine::Result<engine::Sprite> sprite = engine::loadSprite(file, "ok_dark");
    return sprite ? std::make_shared<engine::Sprite>(std::move(*sprite)) : nullptr;
}

// range(0): 1 asks the shaped button, 0 the image's own threshold.
void BM_AlphaHitTestOfTheOkButton(benchmark::State& state) {
    const bool shaped = state.range(0) != 0;
    platform::VirtualClock clock;
    platform::Services services;
    services.clock = &clock;
    engine::Engine engine(services);
    engine::Object& canvas = engine.scenes().activeScene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::Object& ok = canvas.createChild("Ok");
    engine::RectTransform& layout = ok.addRectTransform();
    layout.setAnchors({0, 0}, {0, 0});
    layout.setPivot({0, 0});
    layout.setAnchoredPosition({530, 166});
    layout.setSizeDelta({220, 84});
    engine::Image& image = ok.addComponent<engine::Image>();
    image.sprite = okSprite();
    if (!image.sprite) {
        state.SkipWithError("no OK button sprite in the assets");
        return;
    }
    image.type = engine::ImageType::Sliced;
    image.alphaHitTestMinimumThreshold = shaped ? 0.0f : 1.0f / 255.0f;
    engine::HitTestFilter& filter =
        shaped ? static_cast<engine::HitTestFilter&>(ok.addComponent<CustomShapeButton>())
               : static_cast<engine::HitTestFilter&>(image);
    engine.step();
    // A corner (transparent), the middle and a border (opaque), in turn.
    const glm::vec2 points[] = {{532, 168}, {640, 208}, {535, 208}};
    std::size_t at = 0;
    int hits = 0;
    filter.isRaycastLocationValid(points[0]);
    const std::size_t allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        hits += filter.isRaycastLocationValid(points[at]) ? 1 : 0;
        at = (at + 1) % 3;
    }
    state.counters["allocations_per_test"] =
        benchmark::Counter(static_cast<double>(bench::allocationCount() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
    state.counters["hit_share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AlphaHitTestOfTheOkButton)->ArgName("shaped_button")->Arg(0)->Arg(1);

}  // namespace
}  // namespace zarvolt::app
