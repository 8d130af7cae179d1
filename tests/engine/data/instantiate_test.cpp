/*
 * Makes objects from templates at run time and inside scenes, and checks that each copy stands
 * alone. The template is written to the asset folder first; loading a scene that names it puts it
 * into a Wiring field, and instantiate builds objects from there. The tests follow references,
 * bindings and the journal of the Recorder components to see where a copy points and when its
 * parts come to life. The last two cover templates used as scene children and a template that
 * names itself.
 */
#include "engine/data/instantiate.h"

#include <gtest/gtest.h>

#include "engine/data/templates.h"
#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// A casing: a root that refers to its own child and a counter that adds up what it is told.
constexpr const char* kCasing = R"({"name": "Casing", "components": [
    {"type": "Recorder", "fields": {"tag": "root"}},
    {"type": "Wiring", "fields": {"target": "/Casing/Shell", "label": "/Casing/Shell#Label",
                                  "onClick": [{"target": "/Casing#Counter", "call": "btnReset"}]}},
    {"type": "Counter"}],
  "children": [{"name": "Shell", "components": [{"type": "Label", "fields": {"text": "brass"}},
                                                {"type": "Recorder", "fields": {"tag": "shell"}}]}]})";

// Starts each test with a loaded scene in which /Gun holds the casing template. The file has to be
// written before load, which reads it. The check is an EXPECT because the fatal ASSERT forms
// return from the function and cannot be used in a constructor.
struct TemplateTest : SceneDataTest {
    TemplateTest() {
        writeAsset("templates/casing.json", kCasing);
        EXPECT_TRUE(load(R"({"objects": [{"name": "Gun", "components": [
            {"type": "Wiring", "fields": {"prefab": "casing"}}]}]})"))
            << lastError();
    }
    // Refers to the field inside Gun's component, so it is usable only as long as /Gun is in the
    // scene.
    const engine::Template& casing() { return first<Wiring>("/Gun").prefab; }
};

// Both copies have the same name under the same parent, so looking up /Gun/Casing by path could
// not tell them apart. The template's "/Casing/Shell" must therefore be resolved within each copy,
// which the comparison with findChild shows.
TEST_F(TemplateTest, EachInstanceIsAFreshCopyWhoseReferencesPointIntoItself) {
    engine::Object* one = engine::instantiate(h.engine(), casing(), &at("/Gun"));
    engine::Object* two = engine::instantiate(h.engine(), casing(), &at("/Gun"));
    ASSERT_TRUE(one && two);
    ASSERT_NE(one, two);
    EXPECT_EQ(at("/Gun").childCount(), 2u);

    const Wiring& wiringOne = *one->getComponent<Wiring>();
    const Wiring& wiringTwo = *two->getComponent<Wiring>();
    EXPECT_EQ(wiringOne.target.get(), one->findChild("Shell"));
    EXPECT_EQ(wiringTwo.target.get(), two->findChild("Shell"));
    // A change to one copy's label must not reach the other; this would fail if the copies shared
    // a component.
    wiringOne.label->text = "dented";
    EXPECT_EQ(wiringTwo.label->text, "brass");

    // The binding names /Casing#Counter, yet only the second copy's Counter may note the reset.
    wiringTwo.onClick.invoke();
    EXPECT_TRUE(one->getComponent<Counter>()->calls.empty());
    EXPECT_EQ(two->getComponent<Counter>()->calls, std::vector<std::string>{"reset"});
}

TEST_F(TemplateTest, AnInstanceIsCreatedBeforeInstantiateReturns) {
    journal().clear();
    engine::instantiate(h.engine(), casing(), nullptr, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    // Creating and enabling are done by the time instantiate returns, parent before child. Start
    // is not in the list; it comes with the next frame, as the check after frames(1) shows.
    EXPECT_EQ(journal(), (std::vector<std::string>{"root:create", "root:enable", "shell:create",
                                                   "shell:enable"}));
    // With no parent given, the copy lands at the scene root and is found there by the template's
    // own name.
    EXPECT_EQ(h.scene().findObject("/Casing")->transform().position(), glm::vec3(1, 2, 3));
    h.frames(1);
    EXPECT_EQ(journal().back(), "shell:start");
}

// Both copies are root objects called Casing. The reference taken from the second has to outlive
// the first, which fails if it was resolved to whichever /Casing comes first.
TEST_F(TemplateTest, DestroyingOneInstanceLeavesTheOther) {
    engine::Object* one = engine::instantiate(h.engine(), casing(), nullptr);
    engine::Object* two = engine::instantiate(h.engine(), casing(), nullptr);
    engine::Ref<Label> kept = two->getComponent<Wiring>()->label;
    h.engine().destroy(*one);
    h.frames(1);
    EXPECT_TRUE(kept.alive());
    EXPECT_EQ(kept->text, "brass");
}

TEST_F(TemplateTest, AnEmptyTemplateMakesNothingAndSaysSo) {
    // An unset template gives a null result and a logged error, so callers have to check the
    // pointer before use.
    EXPECT_EQ(engine::instantiate(h.engine(), engine::Template{}, nullptr), nullptr);
    EXPECT_EQ(lastError(), "instantiate: the template none was not set");
}

TEST_F(SceneDataTest, ATemplateInstancedInASceneCanBeRenamedAndReferredInto) {
    writeAsset("templates/casing.json", kCasing);
    // The names given here replace the template's root name in scene paths: /Aim refers to
    // /Gun/Left and /Gun/Right. The second label leaves out "#Label", since the field's type
    // already says which component is meant.
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Gun", "children": [{"template": "casing", "name": "Left", "active": false},
                                     {"template": "casing", "name": "Right",
                                      "transform": {"position": [5, 0, 0]}}]},
        {"name": "Aim", "components": [{"type": "Wiring", "fields": {
            "labels": ["/Gun/Left/Shell#Label", "/Gun/Right/Shell"]}}]}]})"))
        << lastError();
    const Wiring& aim = first<Wiring>("/Aim");
    ASSERT_EQ(aim.labels.size(), 2u);
    EXPECT_EQ(&aim.labels[0]->object(), &at("/Gun/Left/Shell"));
    EXPECT_EQ(&aim.labels[1]->object(), &at("/Gun/Right/Shell"));
    EXPECT_FALSE(at("/Gun/Left").activeSelf());
    EXPECT_EQ(at("/Gun/Right").transform().localPosition(), glm::vec3(5, 0, 0));
    // Inside the template the target is still written as /Casing/Shell, and it must find its way
    // to the Shell of the renamed copy.
    EXPECT_EQ(first<Wiring>("/Gun/Right").target.get(), &at("/Gun/Right/Shell"));
    // Two copies are in the scene but the journal holds the events of one: Left is inactive, so
    // its Recorders are neither created nor enabled by loading.
    EXPECT_EQ(journal(), (std::vector<std::string>{"root:create", "root:enable", "shell:create",
                                                   "shell:enable"}));
}

// Holding a template in a field is not the same as having it as a child. A child naming its own
// template would be a cycle, while this field only keeps a handle, so loading and instantiating
// both come to an end.
TEST_F(SceneDataTest, ATemplateIsParsedOnceAndMayNameItself) {
    writeAsset(
        "templates/loop.json",
        R"({"name": "Loop", "components": [{"type": "Wiring", "fields": {"prefab": "loop"}}]})");
    engine::Templates& templates = h.engine().runState<engine::Templates>();
    const engine::Template loop = templates.load("loop");
    ASSERT_FALSE(loop.empty()) << lastError();
    // Loading the same name again must give an equal handle, and so must the field of the instance
    // below.
    EXPECT_EQ(templates.load("loop"), loop);
    engine::Object* instance = engine::instantiate(h.engine(), loop, nullptr);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->getComponent<Wiring>()->prefab, loop);
}

}  // namespace
}  // namespace zarvolt::test
