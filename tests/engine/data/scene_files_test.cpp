/*
 * Tests how scene JSON becomes a running scene and how the build order list decides which index a
 * scene file gets. Most of the life cycle is observed through Recorder components, whose journal
 * shows what ran and in which order. The journal is cleared between steps so that a check sees
 * just the latest moments.
 */
#include "engine/data/scene_files.h"

#include <gtest/gtest.h>

#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// The tag goes into the JSON as it is, so it must not contain quotes or backslashes.
std::string recorder(const std::string& tag) {
    return R"({"type": "Recorder", "fields": {"tag": ")" + tag + R"("}})";
}

TEST_F(SceneDataTest, LoadingCreatesActiveObjectsInFileOrderDepthFirst) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "A", "components": [)" +
                     recorder("a1") + "," + recorder("a2") + R"(], "children": [
            {"name": "B", "components": [)" +
                     recorder("b") + R"(]},
            {"name": "C", "active": false, "components": [)" +
                     recorder("c") + R"(]},
            {"name": "D", "components": [{"type": "Recorder", "enabled": false, "fields": {"tag": "d"}}]}]},
        {"name": "E", "components": [)" +
                     recorder("e") + R"(]}]})"))
        << lastError();
    // C is inactive and leaves no line at all, while D's object is active but its component
    // disabled, so it is created and not enabled. No start appears yet.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a1:create", "a1:enable", "a2:create",
                                                   "a2:enable", "b:create", "b:enable", "d:create",
                                                   "e:create", "e:enable"}));
    journal().clear();
    // Starting waits for the first frame and reaches the enabled recorders alone, so c and d are
    // absent.
    h.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a1:start", "a2:start", "b:start", "e:start"}));

    journal().clear();
    // The creation that loading skipped for C happens now, within the call and without a frame.
    at("/A/C").setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:create", "c:enable"}));
}

TEST_F(SceneDataTest, ASceneThatFailsIsNotStartedAndTheCurrentOneStays) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Old", "components": [)" + recorder("old") + "]}]}"));
    journal().clear();
    // The number 3 does not fit a text field. The bad object comes after a valid one, so the empty
    // journal shows that New was not started before the failure was found.
    EXPECT_FALSE(load(R"({"objects": [{"name": "New", "components": [)" + recorder("new") + R"(]},
        {"name": "Bad", "components": [{"type": "Label", "fields": {"text": 3}}]}]})"));
    EXPECT_TRUE(journal().empty());
    EXPECT_NE(h.scene().findObject("/Old"), nullptr);
    EXPECT_EQ(h.scene().findObject("/New"), nullptr);
}

TEST_F(SceneDataTest, TheBuildOrderListAddsTheScenesInItsOrder) {
    writeAsset("scenes/build_order.json", R"(["policy", "main"])");
    writeAsset("scenes/main.json", R"({"objects": [{"name": "Game"}]})");
    writeAsset("scenes/policy.json", R"({"objects": [{"name": "Policy"}]})");
    ASSERT_TRUE(engine::addSceneFiles(h.engine()));
    // Index 1 is main because it stands second in the list; alphabetical order would have put it
    // at 0.
    ASSERT_TRUE(h.engine().scenes().loadSceneNow(1));
    EXPECT_EQ(h.scene().name(), "main");
    EXPECT_NE(h.scene().findObject("/Game"), nullptr);
    ASSERT_TRUE(h.engine().scenes().loadSceneNow(0));
    EXPECT_NE(h.scene().findObject("/Policy"), nullptr);
}

TEST_F(SceneDataTest, ABadBuildOrderListIsOneLine) {
    // Valid JSON of the wrong shape: an object where a list is expected. No scene may be added
    // from it.
    writeAsset("scenes/build_order.json", R"({"scenes": "main"})");
    EXPECT_FALSE(engine::addSceneFiles(h.engine()));
    EXPECT_EQ(lastError(),
              (assets / "scenes/build_order.json").string() +
                  R"(: expected the scene files in build order, such as ["policy", "main"])");
    EXPECT_EQ(h.engine().scenes().sceneCount(), 0);
}

TEST_F(SceneDataTest, AMissingSceneFileIsOneLineWhenItIsLoaded) {
    // The list names a file that was not written. Adding it succeeds, since the file is first
    // needed by loadSceneNow.
    writeAsset("scenes/build_order.json", R"(["main"])");
    ASSERT_TRUE(engine::addSceneFiles(h.engine()));
    EXPECT_FALSE(h.engine().scenes().loadSceneNow(0));
    EXPECT_EQ(lastError(), (assets / "scenes/main.json").string() + ": cannot be read");
}

}  // namespace
}  // namespace zarvolt::test
