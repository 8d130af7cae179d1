/*
 * Loads small scenes in which a Wiring component holds a list of bindings, each naming a target
 * component, an operation and perhaps an argument. The list is then invoked directly and judged by
 * the calls a Counter has written down. One test covers the order and the kinds of argument, the
 * other a target destroyed after loading.
 */
#include "engine/data/binding_list.h"

#include <gtest/gtest.h>

#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

TEST_F(SceneDataTest, BindingsCallTheirOperationsInOrderWithTheirArguments) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Button", "components": [{"type": "Wiring", "fields": {"onClick": [
            {"target": "/Canvas#Counter", "call": "btnAdd", "arg": 3},
            {"target": "/Canvas#Counter", "call": "btnName", "arg": "pistol"},
            {"target": "/Canvas#Counter", "call": "btnFlag", "arg": false},
            {"target": "/Canvas#Counter", "call": "btnShow", "arg": "/Canvas/Popup"},
            {"target": "/Canvas#Counter", "call": "btnRead", "arg": "/Canvas/Popup#Label"},
            {"target": "/Canvas#Counter", "call": "btnReset"}]}}]},
        {"name": "Canvas", "components": [{"type": "Counter"}], "children": [
            {"name": "Popup", "components": [{"type": "Label", "fields": {"text": "Unlock?"}}]}]}]})"))
        << lastError();
    first<Wiring>("/Button").onClick.invoke();
    EXPECT_EQ(first<Counter>("/Canvas").calls,
              (std::vector<std::string>{"add 3", "name pistol", "flag off", "show Popup",
                                        "read Unlock?", "reset"}));
    // A single entry reads back as the object's path, a dot and the operation; the argument 3 and
    // the component name Counter do not appear in it.
    EXPECT_EQ(*registry().readField(first<Wiring>("/Button"), "onClick", 0), "/Canvas.btnAdd");
}

TEST_F(SceneDataTest, ABindingWhoseTargetIsGoneCallsNothing) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Button", "components": [{"type": "Wiring", "fields": {"onClick": [
            {"target": "/Canvas#Counter", "call": "btnReset"}]}}]},
        {"name": "Canvas", "components": [{"type": "Counter"}]}]})"));
    const engine::BindingList& clicks = first<Wiring>("/Button").onClick;
    h.engine().destroy(at("/Canvas"));
    h.frames(1);
    // The Counter went away with its object, so no call log is left to look at. What counts is
    // that invoke returns and that the entry's reference is dead.
    clicks.invoke();
    EXPECT_FALSE(clicks[0].target().alive());
}

}  // namespace
}  // namespace zarvolt::test
