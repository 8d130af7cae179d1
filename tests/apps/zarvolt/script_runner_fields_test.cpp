/*
 * Drives the script steps that call component operations and read component fields, using two
 * small component types declared here and a scene built from JSON text. The fixture registers both
 * types and then loads the scene, so a step can name a component by its type and a field or
 * operation by its declared name. A test hands step text to the headless program, which answers
 * with nothing on success or with the failure, prefixed by script name and line. State lives in
 * the components, so a later step or run sees what an earlier call changed.
 */
#include "apps/zarvolt/script_runner.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/data/field_declarations.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "tests/apps/zarvolt/headless_program.h"

namespace zarvolt::program {
namespace {

// A text element as the registry sees one: a component with a "text" field.
struct Caption : engine::Component {
    std::string text;
};
void declareFields(engine::ComponentFields<Caption>& fields) {
    fields.field("text", &Caption::text);
}

// Between them the fields cover the kinds a step reads: whole number, float, bool, string, list
// and reference. The operations take a number, nothing and a reference.
struct Scoreboard : engine::Component {
    std::int32_t coins = 0;
    float volume = 1.0f;
    bool open = false;
    std::string title;
    std::vector<std::int32_t> items;
    engine::Ref<Caption> caption;
    engine::Ref<Caption> lastPicked;

    void btnAdd(std::int32_t amount) { coins += amount; }
    void btnOpen() { open = true; }
    // Keeps its argument so that a later step can read back which component the reference found.
    void btnPick(engine::Ref<Caption> picked) { lastPicked = picked; }
};
void declareFields(engine::ComponentFields<Scoreboard>& fields) {
    fields.field("coins", &Scoreboard::coins)
        .field("volume", &Scoreboard::volume)
        .field("open", &Scoreboard::open)
        .field("title", &Scoreboard::title)
        .field("items", &Scoreboard::items)
        .field("caption", &Scoreboard::caption)
        .field("lastPicked", &Scoreboard::lastPicked)
        .operation("btnAdd", &Scoreboard::btnAdd)
        .operation("btnOpen", &Scoreboard::btnOpen)
        .operation("btnPick", &Scoreboard::btnPick);
}

// "open" is left out and keeps its default of false. Spare starts inactive, so its Scoreboard and
// Caption do not count as live and each type has one live component.
constexpr const char* kScene = R"({"objects": [
    {"name": "Board", "components": [{"type": "Scoreboard", "fields": {
        "coins": 3, "volume": 0.25, "title": "Top", "items": [1, 0, 1],
        "caption": "/Canvas/Coins#Caption"}}]},
    {"name": "Canvas", "children": [
        {"name": "Coins", "components": [{"type": "Caption", "fields": {"text": "3"}}]},
        {"name": "Spare", "active": false,
         "components": [{"type": "Scoreboard"}, {"type": "Caption"}]}]}]})";

// The registry's steps on a small scene from JSON: calls, field read-back and the text a field
// refers to.
class ScriptRunnerFieldsTest : public testing::Test {
protected:
    // Both types must be registered before the load, since the JSON names them.
    ScriptRunnerFieldsTest() {
        engine::Engine& engine = p.program().engine();
        auto& registry = engine.runState<engine::FieldRegistry>();
        registry.add<Caption>("Caption");
        registry.add<Scoreboard>("Scoreboard");
        auto& scenes = engine.scenes();
        const int main = scenes.addScene("main", [&engine](engine::Scene& scene) {
            return engine::buildSceneText(engine, kScene, "main.json", scene);
        });
        // EXPECT, because gtest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(scenes.loadSceneNow(main));
    }

    HeadlessProgram p;
};

TEST_F(ScriptRunnerFieldsTest, FieldsReadBackAsTheirValues) {
    // Indices count from 0: items is [1, 0, 1], so items[2] is 1 and items[1] echoes 0. A
    // reference reads back as its object's path, without the "#Caption" it was written with.
    EXPECT_EQ(p.run("expect field Scoreboard.coins 3\n"
                    "expect field Scoreboard.volume 0.25\n"
                    "expect field Scoreboard.open false\n"
                    "expect field Scoreboard.title \"Top\"\n"
                    "expect field Scoreboard.items[2] 1\n"
                    "expect field Scoreboard.caption \"/Canvas/Coins\"\n"
                    "echo field Scoreboard.coins\n"
                    "echo field Scoreboard.items[1]"),
              std::nullopt);
    EXPECT_EQ(p.echoed(), "3\n0\n");
    EXPECT_EQ(p.run("expect field Scoreboard.coins 4"),
              "t.script:1: expected Scoreboard.coins 4, got 3");
    EXPECT_EQ(p.run("expect field Scoreboard.open true"),
              "t.script:1: expected Scoreboard.open true, got false");
}

// The board starts at 3 coins, so adding 2 gives 5.
TEST_F(ScriptRunnerFieldsTest, CallsRunTheOperationOnTheOneActiveComponent) {
    EXPECT_EQ(p.run("call Scoreboard.btnAdd 2\n"
                    "call Scoreboard.btnOpen\n"
                    "call Scoreboard.btnPick /Canvas/Coins#Caption\n"
                    "expect field Scoreboard.coins 5\n"
                    "expect field Scoreboard.open true\n"
                    "expect field Scoreboard.lastPicked \"/Canvas/Coins\""),
              std::nullopt);
}

TEST_F(ScriptRunnerFieldsTest, TextsAreReadThroughTheFieldThatRefersToThem) {
    EXPECT_EQ(p.run("expect text Scoreboard.caption \"3\""), std::nullopt);
    EXPECT_EQ(p.run("expect text Scoreboard.caption \"4\""),
              "t.script:1: expected text \"4\" at Scoreboard.caption, got \"3\"");
}

TEST_F(ScriptRunnerFieldsTest, WhatCannotBeFoundIsNamed) {
    struct Case {
        const char* step;
        // The start of the message after the script name and line; entries ending in "got " leave
        // the rest open.
        std::string failure;
    };
    // Caption is registered and has one live component, so its row gets as far as the missing
    // operation. /Board exists but carries no Caption, unlike /Canvas/None, which is no object.
    const Case cases[] = {
        {"call Nothing.btnAdd 1", "expected one live Nothing, got no component type Nothing"},
        {"call Caption.btnAdd 1",
         "expected a call of Caption.btnAdd, got Caption has no operation \"btnAdd\""},
        {"call Scoreboard.btnAdd \"x\"", "expected a call of Scoreboard.btnAdd, got "},
        {"call Scoreboard.btnPick /Canvas/None", "expected an object at /Canvas/None, got none"},
        {"call Scoreboard.btnPick /Board#Caption", "expected a Caption on /Board, got none"},
        {"expect field Scoreboard.speed 1", "expected a field Scoreboard.speed, got "},
    };
    for (const Case& c : cases) {
        const auto failure = p.run(c.step);
        // Stops here on an unexpected success, as the next line reads the optional.
        ASSERT_TRUE(failure.has_value()) << c.step;
        EXPECT_EQ(failure->rfind("t.script:1: " + c.failure, 0), 0u) << *failure;
    }
}

TEST_F(ScriptRunnerFieldsTest, TwoActiveComponentsOfTheTypeAreAGuessNotTaken) {
    // Now Board and Spare both have a live Scoreboard, and the call is refused instead of picking
    // one.
    p.scene().findObject("/Canvas/Spare")->setActive(true);
    EXPECT_EQ(p.run("call Scoreboard.btnOpen"),
              "t.script:1: expected one live Scoreboard, got 2 live Scoreboard components");
}

}  // namespace
}  // namespace zarvolt::program
