/*
 * Measures how long a scene takes to build from JSON text held in memory, at four sizes. The text
 * is generated once, before timing, from component types whose fields are declared to the registry
 * under the names the text uses. Each iteration then loads that scene under the timer and switches
 * to an empty one with the timer paused. The types must be registered before the first load, and
 * the text must outlive the engine's last load of it.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/field_declarations.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "platform/fake/fake_log.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {
namespace {

// Three components of the kinds the app's scenes hold: a text, a descriptor of plain values and
// a controller full of references.
struct Caption : Component {
    std::string text;
    Color color;
};
void declareFields(ComponentFields<Caption>& fields) {
    fields.field("text", &Caption::text).field("color", &Caption::color);
}

struct Descriptor : Component {
    std::int32_t ammo = 0;
    float timeShot = 0.1f;
    bool isAim = false;
    glm::vec3 impulse{0};
    std::vector<bool> openItems;
};
void declareFields(ComponentFields<Descriptor>& fields) {
    fields.field("ammo", &Descriptor::ammo)
        .field("timeShot", &Descriptor::timeShot)
        .field("isAim", &Descriptor::isAim)
        .field("impulse", &Descriptor::impulse)
        .field("openItems", &Descriptor::openItems);
}

struct Controller : Component {
    Ref<Caption> caption;
    Ref<Object> pose;
    std::vector<Ref<Object>> poses;
    void btnChoose(int) {}
};
void declareFields(ComponentFields<Controller>& fields) {
    fields.field("caption", &Controller::caption)
        .field("pose", &Controller::pose)
        .field("poses", &Controller::poses)
        .operation("btnChoose", &Controller::btnChoose);
}

// Groups of 10 objects, three components on each; every controller refers to objects and
// captions of its group, so each reference is resolved among as many siblings as there are groups.
std::string sceneOfGroups(int groups) {
    std::string json = R"({"objects": [)";
    for (int group = 0; group < groups; ++group) {
        const std::string root = "/Group" + std::to_string(group);
        // The group's own object gives only some fields and refers to its own caption, while the
        // items below give every declared field. Colours appear both as a hex string and as an
        // array of numbers.
        json += (group ? "," : "") + std::string(R"({"name": "Group)") + std::to_string(group) +
                R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [)" +
                R"({"type": "Caption", "fields": {"text": "group", "color": "#ff8000"}},)" +
                R"({"type": "Descriptor", "fields": {"ammo": 7}},)" +
                R"({"type": "Controller", "fields": {"caption": ")" + root + R"(#Caption"}}],)" +
                R"("children": [)";
        for (int item = 0; item < 9; ++item) {
            // The next item, wrapping round: item 0 names Item1, which comes later in the text,
            // and item 8 names Item0, which came earlier. References therefore point both forwards
            // and backwards. Each item holds four and the group's object one, 37 a group.
            const std::string sibling = root + "/Item" + std::to_string((item + 1) % 9);
            json +=
                (item ? "," : "") + std::string(R"({"name": "Item)") + std::to_string(item) +
                R"(", "transform": {"position": [1, 2, 0], "scale": [2, 2, 1]}, "components": [)" +
                R"({"type": "Caption", "fields": {"text": "30 / 30", "color": [1, 1, 1, 0.5]}},)" +
                R"({"type": "Descriptor", "fields": {"ammo": 30, "timeShot": 0.08, "isAim": true,)" +
                R"( "impulse": [1, 2, 3], "openItems": [true, false, true]}},)" +
                R"({"type": "Controller", "fields": {"caption": ")" + sibling +
                R"(#Caption", "pose": ")" + sibling + R"(", "poses": [")" + root + R"(", ")" +
                sibling + R"("]}}]})";
        }
        json += "]}";
    }
    return json + "]}";
}

// Load time per object should not grow with the scene: "per_object" stays flat from 500 to
// 100,000 objects, and the fitted complexity reads N.
void loadSceneOfGroups(benchmark::State& state) {
    platform::FakeLog log;
    platform::VirtualClock clock;
    platform::Services services;
    services.log = &log;
    services.clock = &clock;
    Engine engine(services);
    FieldRegistry& registry = engine.runState<FieldRegistry>();
    // The names must match the "type" strings written by sceneOfGroups.
    registry.add<Caption>("Caption");
    registry.add<Descriptor>("Descriptor");
    registry.add<Controller>("Controller");
    const std::string json = sceneOfGroups(static_cast<int>(state.range(0)));
    // The builder captures the text by reference and handles it again on each load, so parsing is
    // part of the timed work.
    const int scene = engine.scenes().addScene(
        "bench", [&](Scene& target) { return buildSceneText(engine, json, "bench.json", target); });
    const int empty = engine.scenes().addScene("empty", [](Scene&) { return true; });
    for (auto _ : state) {
        if (!engine.scenes().loadSceneNow(scene)) {
            // The library requires leaving the loop after an error is reported.
            state.SkipWithError("the scene did not load");
            break;
        }
        state.PauseTiming();
        // Paused, so that switching away from the loaded scene stays out of the measured time.
        engine.scenes().loadSceneNow(empty);
        state.ResumeTiming();
    }
    // A group is its own object plus nine items, so 50 groups make 500 objects.
    const double objects = 10.0 * static_cast<double>(state.range(0));
    state.SetComplexityN(static_cast<std::int64_t>(objects));
    state.counters["bytes"] = static_cast<double>(json.size());
    // An inverted rate gives seconds per object: 500 objects loaded twice in 10 ms come to 10
    // microseconds each.
    state.counters["per_object"] =
        benchmark::Counter(objects * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The complexity fit draws on all four sizes, using the object count set in each run rather than
// the group argument.
BENCHMARK(loadSceneOfGroups)
    ->ArgName("groups")
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvolt::engine
