/*
 * Exercises the component registry directly: calling an operation by name with an argument,
 * finding a type by name or by C++ type, and reading a field by name. A wrong name or argument
 * must come back as an error text in the result.
 */
#include "engine/data/field_registry.h"

#include <gtest/gtest.h>

#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// One call to try. For a call that succeeds, outcome is what the Counter notes down; for a refused
// one it is the error text, and the loop below picks whichever applies.
struct CallCase {
    const char* operation;
    engine::OperationArgument argument;
    const char* outcome;  // the call written down, or the error
};

TEST_F(SceneDataTest, OperationsAreCalledByNameWithAnArgumentOfTheirKind) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Counter"},
        {"type": "Label", "fields": {"text": "hello"}}]}]})"));
    Counter& counter = first<Counter>("/Canvas");
    engine::Object* canvas = &at("/Canvas");
    // Held as a plain Component*, so the static type no longer says that it is a Label. btnRead
    // has to find that out itself: it takes this one and refuses the Counter passed in the same
    // way. Given the canvas object instead, it uses the Label found on it.
    engine::Component* label = canvas->getComponent<Label>();
    const CallCase cases[] = {
        {"btnAdd", std::int32_t{3}, "add 3"},
        {"btnName", std::string("knife"), "name knife"},
        {"btnFlag", true, "flag on"},
        {"btnReset", {}, "reset"},
        {"btnShow", canvas, "show Canvas"},
        {"btnRead", label, "read hello"},
        {"btnRead", canvas, "read hello"},
        {"btnAdd", std::string("3"), "Counter.btnAdd takes an int"},
        {"btnAdd", {}, "Counter.btnAdd takes an int"},
        {"btnReset", true, "Counter.btnReset takes no argument"},
        {"btnRead", static_cast<engine::Component*>(&counter), "Counter.btnRead takes a component"},
        {"btnJump", {}, "Counter has no operation \"btnJump\""},
    };
    for (const CallCase& c : cases) {
        // Each case starts with an empty log, so entry 0 below is the call made by this case.
        counter.calls.clear();
        const engine::Result<std::monostate> done =
            registry().call(counter, c.operation, c.argument);
        // at(0) throws if a call reports success without having reached the Counter, where plain
        // indexing would be undefined behaviour.
        EXPECT_EQ(done ? counter.calls.at(0) : done.error(), c.outcome) << c.operation;
    }
}

TEST_F(SceneDataTest, EveryComponentTypeIsFoundByNameAndByType) {
    const engine::ComponentType* type = registry().find("FancyLabel");
    ASSERT_NE(type, nullptr);
    // Both lookups must lead to the same ComponentType object, not to two equal descriptions.
    EXPECT_EQ(registry().find(typeid(FancyLabel)), type);
    // isA goes one way: a FancyLabel may stand where a Label is wanted, but not the reverse.
    EXPECT_TRUE(type->isA(typeid(Label)));
    EXPECT_FALSE(registry().find("Label")->isA(typeid(FancyLabel)));
    EXPECT_NE(registry().find("AudioSource"), nullptr);
}

TEST_F(SceneDataTest, ReadingAFieldThatDoesNotExistSaysWhich) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "G", "components": [{"type": "Gauge"}]}]})"));
    EXPECT_EQ(registry().readField(first<Gauge>("/G"), "colour").error(),
              "Gauge has no field \"colour\"");
}

}  // namespace
}  // namespace zarvolt::test
