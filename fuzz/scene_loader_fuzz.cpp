/*
 * Feeds the input to the scene builder as the text of one scene, in a fresh engine for each input.
 * The scene can use a component type with fields and operations of many kinds, and can name a
 * fixed set of templates and resources, some of them broken on purpose. runOne() registers both,
 * loads the scene and steps a frame, so that the component's own hooks act on whatever the input
 * put in its fields. A failed load is checked for its single log line and for leftover root
 * objects; a broken rule traps, which the fuzzer reports as a crash.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/data/asset_folder.h"
#include "engine/data/field_declarations.h"
#include "engine/data/field_registry.h"
#include "engine/data/instantiate.h"
#include "engine/data/scene_files.h"
#include "engine/render/png.h"
#include "fuzz/fuzz_folder.h"
#include "platform/fake/fake_log.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

// Any bytes as a scene file: the scene is built, loaded, run for a frame and unloaded, or there
// is exactly one error line and nothing of it exists. Never a crash or a leak.
namespace zarvolt::engine {
namespace {

enum class Kind { Pistol, Knife };
// The parameter is unnamed because its type alone picks the overload; the strings are the
// spellings scene data uses for the values.
constexpr std::array<EnumName<Kind>, 2> enumNames(Kind) {
    return {{{"pistol", Kind::Pistol}, {"knife", Kind::Knife}}};
}

// Gathers many field shapes in one type, from plain numbers to nested lists, references,
// resources, templates and bindings, so one input can reach the reading code of them all.
struct Everything : Component {
    bool flag = false;
    std::int32_t count = 0;
    float speed = 0;
    std::string text;
    Kind kind = Kind::Pistol;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    Color tint;
    std::vector<bool> flags;
    std::array<std::int32_t, 2> pair{};
    std::vector<std::vector<float>> grid;
    ReactiveValue<std::int32_t> coins;
    Ref<Object> target;
    Ref<Everything> other;
    std::vector<Ref<Component>> components;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<TextAsset> document;
    MaterialSlot material;
    Template prefab;
    BindingList onClick;
    // Not declared as a field, so scene data cannot set it; the operations change it to have a
    // visible effect.
    int calls = 0;

    // The four operations differ in what they take (nothing, a number, a string, a reference), so
    // bindings with each kind of argument can be called.
    void btnTap() { ++calls; }
    void btnAdd(int amount) { calls += amount; }
    void btnSpawn(const std::string&) { ++calls; }
    // The reference may be empty, so it is tested and never followed.
    void btnFocus(Ref<Everything> target) { calls += target ? 1 : 0; }

protected:
    // Moments that act on the data, so a bad state would show.
    void onCreate() override { onClick.invoke(); }
    // Builds the template under this object, so a template that names others is expanded while the
    // scene runs; an empty one is skipped.
    void onStart() override {
        if (!prefab.empty()) {
            instantiate(engine(), prefab, &object());
        }
    }
};

// These names are the keys and operation names an input must spell to reach the members. A new
// member stays out of the fuzzer's reach until it is added here.
void declareFields(ComponentFields<Everything>& fields) {
    fields.field("flag", &Everything::flag)
        .field("count", &Everything::count)
        .field("speed", &Everything::speed)
        .field("text", &Everything::text)
        .field("kind", &Everything::kind)
        .field("size", &Everything::size)
        .field("offset", &Everything::offset)
        .field("tint", &Everything::tint)
        .field("flags", &Everything::flags)
        .field("pair", &Everything::pair)
        .field("grid", &Everything::grid)
        .field("coins", &Everything::coins)
        .field("target", &Everything::target)
        .field("other", &Everything::other)
        .field("components", &Everything::components)
        .field("sprite", &Everything::sprite)
        .field("document", &Everything::document)
        .field("material", &Everything::material)
        .field("prefab", &Everything::prefab)
        .field("onClick", &Everything::onClick)
        .operation("btnTap", &Everything::btnTap)
        .operation("btnAdd", &Everything::btnAdd)
        .operation("btnSpawn", &Everything::btnSpawn)
        .operation("btnFocus", &Everything::btnFocus);
}

void write(const std::filesystem::path& file, const std::string& text) {
    fuzz::writeFile(file, text);
}

// Templates and resources the inputs may name: good ones, a broken one and a cycle.
const std::filesystem::path& fuzzAssets() {
    // The static runs its initializer once per process, so later inputs reuse the files instead of
    // writing them again.
    static const std::filesystem::path root = [] {
        const std::filesystem::path folder = fuzz::processFolder();
        // The target path names a child of the same template, so the reference has to be resolved
        // among the objects being built.
        write(
            folder / "templates/casing.json",
            R"({"name": "Casing", "components": [{"type": "Everything", "fields": {"target": "/Casing/Shell"}}],
                 "children": [{"name": "Shell"}]})");
        write(folder / "templates/nested.json",
              R"({"name": "Nested", "children": [{"template": "casing"}]})");
        // a holds b and b holds a, so expanding either one without a check for cycles would never
        // end.
        write(folder / "templates/a.json", R"({"name": "A", "children": [{"template": "b"}]})");
        write(folder / "templates/b.json", R"({"name": "B", "children": [{"template": "a"}]})");
        // The type Nope is not registered by runOne(), so this template parses as JSON but cannot
        // be built.
        write(folder / "templates/broken.json",
              R"({"name": "Broken", "components": [{"type": "Nope"}]})");
        write(folder / "resources/Localization.xml", "<texts/>");
        write(folder / "resources/materials/night.material.json", R"({"effect": "NightVision"})");
        write(folder / "resources/sprites/bad.png", "not a png");
        // Two by two pixels of four bytes, 16 bytes of 255: an opaque white picture that does
        // decode, unlike bad.png.
        const auto sheet = encodePng({2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 255)});
        write(folder / "resources/sprites/sheet.png", std::string(sheet->begin(), sheet->end()));
        write(folder / "resources/sprites/cut.sprite.json",
              R"({"texture": "sprites/sheet", "rect": [1, 0, 1, 2], "border": [0, 1, 0, 0]})");
        // The sidecar itself is well formed; the failure comes later, from the texture it names.
        write(folder / "resources/sprites/loose.sprite.json", R"({"texture": "sprites/bad"})");
        return folder;
    }();
    return root;
}

// Runs one input from start to finish; the engine and its log are local, so no state in them
// carries over to the next input.
int runOne(std::string_view text) {
    // Declared before the engine, which keeps pointers to the log and clock through its services:
    // locals are destroyed in reverse order, so both outlive it.
    platform::FakeLog log;
    platform::VirtualClock clock;
    platform::Services services;
    services.log = &log;
    services.clock = &clock;
    Engine engine(services);
    engine.runState<AssetFolder>().setRoot(fuzzAssets());
    engine.runState<FieldRegistry>().add<Everything>("Everything");
    // The callback holds the engine and the text by reference, which works because the load below
    // happens while both are still in scope.
    const int index = engine.scenes().addScene(
        "fuzz", [&](Scene& scene) { return buildSceneText(engine, text, "fuzz.json", scene); });
    const bool loaded = engine.scenes().loadSceneNow(index);
    // A failure with no line, with two lines, or with a root object left in the active scene
    // traps.
    if (!loaded && (log.lines().size() != 1 || engine.scenes().activeScene().rootCount() != 0)) {
        __builtin_trap();
    }
    if (loaded) {
        // One frame lets the loaded objects run; leaving the function then destroys the engine
        // along with the scene.
        engine.step();
    }
    return 0;
}

}  // namespace
}  // namespace zarvolt::engine

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zarvolt::engine::runOne(std::string_view(reinterpret_cast<const char*>(data), size));
}
