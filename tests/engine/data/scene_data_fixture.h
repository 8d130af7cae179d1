/*
 * Provides component types whose fields and operations cover the kinds that scene data can fill,
 * and a test fixture that runs an engine over a temporary asset folder. A declareFields overload
 * for each component ties the names used in JSON to C++ members, and registerTestComponents enters
 * the types in the run's registry before a test loads anything. Tests usually pass JSON to load,
 * look up the outcome with at and first, and read failures from the fake log. Registry, asset
 * folder and journal are state of the engine run, so a new fixture starts with fresh ones.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/data/asset_folder.h"
#include "engine/data/binding_list.h"
#include "engine/data/field_declarations.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "engine/data/template.h"
#include "engine/data/text_asset.h"
#include "engine/reactive/reactive_value.h"
#include "engine/render/material_slot.h"
#include "engine/render/sprite.h"
#include "tests/support/engine_harness.h"
#include "tests/support/moment_recorder.h"
#include "tests/support/temp_dir.h"

// Component types that cover every kind of field, for the scene data tests.
namespace zarvolt::test {

enum class Mode { Idle, Fast, Slow };

// The unnamed argument merely selects the overload for this enum. Scene text uses the lower-case
// names, so a new Mode value needs an entry here and a larger array size.
constexpr std::array<engine::EnumName<Mode>, 3> enumNames(Mode) {
    return {{{"idle", Mode::Idle}, {"fast", Mode::Fast}, {"slow", Mode::Slow}}};
}

// Holds plain values, vectors, lists and reactive values. The initial values are what a field
// keeps when the scene text does not set it.
struct Gauge : engine::Component {
    bool flag = false;
    std::int32_t count = 0;
    float speed = 0.1f;
    double ratio = 0;
    std::string label;
    Mode mode = Mode::Idle;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 bounds{0};
    engine::Color tint;
    std::vector<bool> flags;
    std::vector<std::int32_t> numbers;
    std::array<float, 2> pair{};
    engine::ReactiveValue<std::int32_t> coins;
    engine::ReactiveValue<bool> lit;
};

// The strings are the keys used in scene JSON, independent of the member names; changing one
// breaks the texts that use it. The calls chain because each returns something that takes the next
// declaration.
inline void declareFields(engine::ComponentFields<Gauge>& fields) {
    fields.field("flag", &Gauge::flag)
        .field("count", &Gauge::count)
        .field("speed", &Gauge::speed)
        .field("ratio", &Gauge::ratio)
        .field("label", &Gauge::label)
        .field("mode", &Gauge::mode)
        .field("size", &Gauge::size)
        .field("offset", &Gauge::offset)
        .field("bounds", &Gauge::bounds)
        .field("tint", &Gauge::tint)
        .field("flags", &Gauge::flags)
        .field("numbers", &Gauge::numbers)
        .field("pair", &Gauge::pair)
        .field("coins", &Gauge::coins)
        .field("lit", &Gauge::lit);
}

// Stands for a text element: the registry reads a text through a field called "text".
struct Label : engine::Component {
    std::string text;
};
inline void declareFields(engine::ComponentFields<Label>& fields) {
    fields.field("text", &Label::text);
}

// Adds nothing to Label, so its field is declared through the base's member pointer. The relation
// to Label is stated separately with isA.
struct FancyLabel : Label {};
inline void declareFields(engine::ComponentFields<FancyLabel>& fields) {
    fields.field("text", &Label::text).isA<Label>();
}

// Covers references to objects and components, shared assets, a material slot, a template and a
// list of bindings. The clip is private and is reached through its getter and setter.
struct Wiring : engine::Component {
    engine::Ref<engine::Object> target;
    engine::Ref<Label> label;
    engine::Ref<engine::Component> any;
    std::vector<engine::Ref<Label>> labels;
    std::array<engine::Ref<engine::Object>, 2> poses;
    std::shared_ptr<engine::Sprite> sprite;
    std::array<std::shared_ptr<const engine::Sprite>, 2> icons;
    std::shared_ptr<engine::TextAsset> document;
    engine::MaterialSlot material;
    engine::Template prefab;
    engine::BindingList onClick;

    // Returns a reference to the member, so it follows a later setClip and must not outlive the
    // component.
    const std::shared_ptr<engine::AudioClip>& clip() const { return m_clip; }
    void setClip(std::shared_ptr<engine::AudioClip> clip) { m_clip = std::move(clip); }

private:
    std::shared_ptr<engine::AudioClip> m_clip;
};

// The clip is declared with property because there is no accessible member to point at; reads and
// writes go through the two methods.
inline void declareFields(engine::ComponentFields<Wiring>& fields) {
    fields.field("target", &Wiring::target)
        .field("label", &Wiring::label)
        .field("any", &Wiring::any)
        .field("labels", &Wiring::labels)
        .field("poses", &Wiring::poses)
        .field("sprite", &Wiring::sprite)
        .field("icons", &Wiring::icons)
        .field("document", &Wiring::document)
        .field("material", &Wiring::material)
        .field("prefab", &Wiring::prefab)
        .field("onClick", &Wiring::onClick)
        .property("clip", &Wiring::clip, &Wiring::setClip);
}

// Operations of every argument kind; each call is written down.
struct Counter : engine::Component {
    // Grows in call order, with the argument written into the text: btnAdd(5) leaves "add 5".
    std::vector<std::string> calls;

    void btnReset() { calls.push_back("reset"); }
    void btnAdd(int amount) { calls.push_back("add " + std::to_string(amount)); }
    void btnName(const std::string& name) { calls.push_back("name " + name); }
    void btnFlag(bool on) { calls.push_back(on ? "flag on" : "flag off"); }
    // An empty reference is written as "none" instead of being followed; btnRead does the same for
    // a label.
    void btnShow(engine::Ref<engine::Object> object) {
        calls.push_back("show " + (object ? object->name() : std::string("none")));
    }
    void btnRead(const engine::Ref<Label>& label) {
        calls.push_back("read " + (label ? label->text : std::string("none")));
    }
};

// These names are how data and registry calls reach the methods, and the argument type follows
// from the method's signature.
inline void declareFields(engine::ComponentFields<Counter>& fields) {
    fields.operation("btnReset", &Counter::btnReset)
        .operation("btnAdd", &Counter::btnAdd)
        .operation("btnName", &Counter::btnName)
        .operation("btnFlag", &Counter::btnFlag)
        .operation("btnShow", &Counter::btnShow)
        .operation("btnRead", &Counter::btnRead);
}

// Writes its moments, as "tag:moment", to the run's journal.
struct Recorder : engine::Component {
    std::string tag;

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    // The journal belongs to the run and not to the component, so lines from several recorders
    // stand in the order in which their moments happened. A recorder tagged "a1" writes
    // "a1:create".
    void note(const char* moment) {
        engine().runState<Journal>().lines.push_back(tag + ":" + moment);
    }
};

inline void declareFields(engine::ComponentFields<Recorder>& fields) {
    fields.field("tag", &Recorder::tag);
}

// The strings are the "type" values in scene JSON. A type missing here cannot be named by the
// scene texts of these tests.
inline void registerTestComponents(engine::FieldRegistry& registry) {
    registry.add<Gauge>("Gauge");
    registry.add<Label>("Label");
    registry.add<FancyLabel>("FancyLabel");
    registry.add<Wiring>("Wiring");
    registry.add<Counter>("Counter");
    registry.add<Recorder>("Recorder");
}

// An engine run over a fresh asset folder, with the test components registered.
struct SceneDataTest : ::testing::Test {
    // Declared before the harness so that it is destroyed after it: the folder still exists while
    // the engine shuts down.
    TempDir assets;
    EngineHarness h;

    // Runs before the constructor of a derived fixture, which can therefore call writeAsset at
    // once. The root is set first, so that lookups by the engine go to the temporary folder.
    SceneDataTest() {
        h.engine().runState<engine::AssetFolder>().setRoot(assets.path());
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directories(assets / "templates");
        std::filesystem::create_directories(assets / "resources");
        registerTestComponents(registry());
    }

    engine::FieldRegistry& registry() { return h.engine().runState<engine::FieldRegistry>(); }
    std::vector<std::string>& journal() { return h.engine().runState<Journal>().lines; }

    // Creates the parent folders as needed, and the path is relative to the asset root, as in
    // "resources/sprites/ui/button.png".
    void writeAsset(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((assets / path).parent_path());
        writeFile(assets / path, text);
    }

    // Builds the scene text as "scenes/test.json" and loads it; false when it does not load.
    bool load(const std::string& json) {
        // A further call adds another scene, also named "test", and loads it by its own index. The
        // builder takes the JSON by copy because it is kept by the scene list after this call,
        // while the engine outlives it.
        engine::Engine& engine = h.engine();
        const int index = engine.scenes().addScene("test", [&engine, json](engine::Scene& scene) {
            return engine::buildSceneText(engine, json, "scenes/test.json", scene);
        });
        return engine.scenes().loadSceneNow(index);
    }

    // A missing object fails the test without ending it. The placeholder gives the returned
    // reference something to refer to, so the remaining checks can still run.
    engine::Object& at(const std::string& path) {
        engine::Object* object = h.scene().findObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : h.scene().createObject("missing " + path);
    }
    template <class T>
    T& first(const std::string& path) {
        // Works like at: a missing component is recorded as a failure and then added, so the
        // caller gets a usable reference.
        T* found = at(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : at(path).addComponent<T>();
    }

    std::string lastError() {
        // Walks back from the newest line and skips those of other levels. Without any error the
        // result is empty.
        for (auto it = h.log().lines().rbegin(); it != h.log().lines().rend(); ++it) {
            if (it->level == platform::FakeLog::Level::Error) {
                return it->text;
            }
        }
        return "";
    }
    // Counts over the whole run, not since the last call, so an expected 1 also means that the
    // setup logged no errors.
    std::size_t errorCount() {
        std::size_t count = 0;
        for (const auto& line : h.log().lines()) {
            count += line.level == platform::FakeLog::Level::Error ? 1 : 0;
        }
        return count;
    }
};

}  // namespace zarvolt::test
