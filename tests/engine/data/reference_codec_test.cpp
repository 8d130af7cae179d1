/*
 * Checks how paths in scene data become live references, how these read back, and what becomes of
 * them when the target goes. A path is walked from the scene root one name at a time, and a part
 * after # picks the component; without it the type of the field decides. The tests load a scene,
 * take the Wiring component from it and compare its references with objects looked up directly.
 */
#include "engine/data/reference_codec.h"

#include <gtest/gtest.h>

#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// References may point forward in the file, at objects inactive in it, and at a subclass.
constexpr const char* kScene = R"({"objects": [
    {"name": "W", "components": [{"type": "Wiring", "fields": {
        "target": "/Canvas/Game",
        "label": "/Canvas/Game/Ammo#Label",
        "any": "/Canvas/Game/Ammo#Counter",
        "labels": ["/Canvas/Title", "/Canvas/Game/Ammo", null],
        "poses": ["/Canvas", "/Canvas/Game"]}}]},
    {"name": "Canvas", "children": [
        {"name": "Title", "components": [{"type": "FancyLabel", "fields": {"text": "Zarvolt"}}]},
        {"name": "Game", "active": false, "children": [
            {"name": "Ammo", "components": [{"type": "Counter"},
                                            {"type": "Label", "fields": {"text": "7"}}]}]}]}]})";

// W comes first in the file, so its targets are not yet known when its text is read. References
// can be resolved only once the objects they name exist.
TEST_F(SceneDataTest, ReferencesResolveToTheObjectsAndComponentsTheyName) {
    ASSERT_TRUE(load(kScene)) << lastError();
    const Wiring& wiring = first<Wiring>("/W");
    EXPECT_EQ(wiring.target.get(), &at("/Canvas/Game"));
    EXPECT_EQ(wiring.label.get(), at("/Canvas/Game/Ammo").getComponent<Label>());
    EXPECT_EQ(wiring.any.get(), at("/Canvas/Game/Ammo").getComponent<Counter>());
    ASSERT_EQ(wiring.labels.size(), 3u);
    // The title has a FancyLabel, which is accepted where a Label is wanted because it derives
    // from it.
    EXPECT_EQ(wiring.labels[0]->text, "Zarvolt");
    EXPECT_EQ(wiring.labels[1]->text, "7");
    // null in a list keeps its place as a dead reference, so the entries after it would not move
    // up.
    EXPECT_FALSE(wiring.labels[2].alive());
    EXPECT_EQ(wiring.poses[1].get(), &at("/Canvas/Game"));
}

// Names repeat: among siblings the first one listed is meant, and a name is looked for only among
// the children of the step before it.
TEST_F(SceneDataTest, AReferenceNamesTheFirstObjectOfItsNameAtEachLevel) {
    // "/Game/Ammo" takes the first Game and its first Ammo, giving "first" and not "second" or
    // "other". "/Ammo" looks among the root objects alone and gives "root". "/Game/Ammo/Ammo" goes
    // one step deeper below that first Ammo and gives "nested".
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "W", "components": [{"type": "Wiring", "fields": {
            "labels": ["/Game/Ammo", "/Ammo", "/Game/Ammo/Ammo"]}}]},
        {"name": "Ammo", "components": [{"type": "Label", "fields": {"text": "root"}}]},
        {"name": "Game", "children": [
            {"name": "Ammo", "components": [{"type": "Label", "fields": {"text": "first"}}],
             "children": [{"name": "Ammo", "components": [
                 {"type": "Label", "fields": {"text": "nested"}}]}]},
            {"name": "Ammo", "components": [{"type": "Label", "fields": {"text": "second"}}]}]},
        {"name": "Game", "children": [
            {"name": "Ammo", "components": [{"type": "Label", "fields": {"text": "other"}}]}]}]})"))
        << lastError();
    const Wiring& wiring = first<Wiring>("/W");
    ASSERT_EQ(wiring.labels.size(), 3u);
    EXPECT_EQ(wiring.labels[0]->text, "first");
    EXPECT_EQ(wiring.labels[1]->text, "root");
    EXPECT_EQ(wiring.labels[2]->text, "nested");
    // A Title does exist, but below Canvas. A path starting at the root must not search deeper
    // levels for it, so this load has to fail.
    EXPECT_FALSE(load(R"({"objects": [
        {"name": "W", "components": [{"type": "Wiring", "fields": {"target": "/Title"}}]},
        {"name": "Canvas", "children": [{"name": "Title"}]}]})"));
    EXPECT_NE(lastError().find("no object at /Title"), std::string::npos) << lastError();
}

TEST_F(SceneDataTest, ReferencesReadBackAsPathsAndTextElementsAsTheirText) {
    ASSERT_TRUE(load(kScene)) << lastError();
    const Wiring& wiring = first<Wiring>("/W");
    EXPECT_EQ(*registry().readField(wiring, "label"), "/Canvas/Game/Ammo");
    // An unset entry is written as none within the list, in its own place.
    EXPECT_EQ(*registry().readField(wiring, "labels"), "[/Canvas/Title, /Canvas/Game/Ammo, none]");
    EXPECT_EQ(*registry().readText(wiring, "label"), "7");
    EXPECT_EQ(*registry().readText(wiring, "labels", 0), "Zarvolt");
    // readText needs a component to take the text from, and target refers to a whole object. The
    // message adds the path so that the object can still be identified.
    EXPECT_EQ(registry().readText(wiring, "target").error(),
              "target points at no component (/Canvas/Game)");
    // Here there is a component, but it is the Counter, which has no text field; the Label on the
    // same object is not used in its place.
    EXPECT_EQ(registry().readText(wiring, "any").error(),
              "any points at /Canvas/Game/Ammo: Counter has no field \"text\"");
}

TEST_F(SceneDataTest, AReferenceTurnsDeadWithItsTarget) {
    ASSERT_TRUE(load(kScene)) << lastError();
    // Game is destroyed, while the label sits on its child Ammo: the reference must notice the
    // loss of an object further up.
    h.engine().destroy(at("/Canvas/Game"));
    h.frames(1);
    const Wiring& wiring = first<Wiring>("/W");
    EXPECT_FALSE(wiring.label.alive());
    // A reference whose target is gone reads the same as one that was never set.
    EXPECT_EQ(*registry().readField(wiring, "label"), "none");
}

}  // namespace
}  // namespace zarvolt::test
