/*
 * Checks how scenes are registered, built, replaced and left, and which objects outlive a change.
 * A scene is registered as a name with a factory that fills it, and its index follows the order of
 * registration. loadSceneNow changes the scene within the call, while loadScene leaves a request
 * that is carried out at the end of a frame, or at the end of a loadSceneNow already under way.
 * Recorders named after their objects make the order of unloading and loading readable from the
 * journal.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/moment_recorder.h"

namespace zarvolt::engine {
namespace {

using test::MomentRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct SceneManagerTest : test::MomentTest {
    SceneManager& scenes = h.engine().scenes();

    // Two roots with children, each object recording under its own name.
    int addTreeScene(std::string name) {
        // The factory keeps its own copy of the name, since it runs at load time, after this
        // method has returned, and once for each load.
        return scenes.addScene(name, [this, name](Scene& scene) {
            const std::size_t linesBefore = journal.lines.size();
            Object& first = scene.createObject(name + "1");
            first.addComponent<MomentRecorder>(journal, name + "1");
            Object& child = first.createChild(name + "1.1");
            child.addComponent<MomentRecorder>(journal, name + "1.1");
            Object& second = scene.createObject(name + "2");
            second.addComponent<MomentRecorder>(journal, name + "2");
            // Compared with the count at the start because the journal may already hold lines from
            // an earlier scene. Create and enable run only after the factory has returned.
            EXPECT_EQ(journal.lines.size(), linesBefore) << "no moment runs while a scene is built";
            return true;
        });
    }
};

TEST_F(SceneManagerTest, LoadingCreatesInFileOrderDepthFirst) {
    addTreeScene("z");
    // Registered second, so its index is 1 although its name sorts first. Unknown names give -1.
    const int index = addTreeScene("a");
    EXPECT_EQ(scenes.buildIndexOf("a"), index);
    EXPECT_EQ(scenes.buildIndexOf("b"), -1);
    ASSERT_TRUE(scenes.loadSceneNow(index));
    EXPECT_EQ(scenes.activeSceneIndex(), index);
    EXPECT_THAT(journal.lines, ElementsAre("a1:create", "a1:enable", "a1.1:create", "a1.1:enable",
                                           "a2:create", "a2:enable"));
}

TEST_F(SceneManagerTest, ALoadRequestedInAFrameReplacesTheSceneAtItsEnd) {
    addTreeScene("a");
    const int second = addTreeScene("b");
    scenes.loadSceneNow(0);
    // Lets the first scene start, so that after the journal is cleared its last frame shows
    // updates only.
    h.frames(1);
    // This only records the request: the active index stays 0 and the old scene gets a full frame
    // of updates before it is unloaded.
    scenes.loadScene(second);
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    journal.clear();

    h.frames(1);
    EXPECT_EQ(scenes.activeSceneIndex(), second);
    EXPECT_THAT(journal.lines,
                ElementsAre("a1:update", "a1.1:update", "a2:update",                 // the frame
                            "a1:disable", "a1.1:disable", "a2:disable",              // unload
                            "a1:destroy", "a1.1:destroy", "a2:destroy",              //
                            "b1:create", "b1:enable", "b1.1:create", "b1.1:enable",  // load
                            "b2:create", "b2:enable"));
}

// A scene whose creation asks for another one (a first scene that passes straight on).
int addPassingScene(SceneManager& scenes, test::Journal& journal, std::string name, int next) {
    return scenes.addScene(name, [&scenes, &journal, name, next](Scene& scene) {
        auto& recorder = scene.createObject(name).addComponent<MomentRecorder>(journal, name);
        // Set while the scene is being built, before its create moment runs. Set any later, the
        // reaction would miss that moment and the request would never be made.
        recorder.react = [&scenes, next](const std::string& moment) {
            if (moment == "create") {
                scenes.loadScene(next);
            }
        };
        return true;
    });
}

TEST_F(SceneManagerTest, ALoadAskedForWhileLoadingNowIsCarriedOutBeforeAnyFrame) {
    // The target index 1 does not exist yet at this point. It is looked up only at the load, by
    // which time the next line has registered it.
    const int first = addPassingScene(scenes, journal, "pass", 1);
    addTreeScene("a");
    ASSERT_TRUE(scenes.loadSceneNow(first));
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    // The request is made in the middle of create, but the passing scene still gets its enable
    // before it is unloaded. It never starts, as no frame runs in its lifetime.
    EXPECT_THAT(journal.lines, ElementsAre("pass:create", "pass:enable", "pass:disable",
                                           "pass:destroy", "a1:create", "a1:enable", "a1.1:create",
                                           "a1.1:enable", "a2:create", "a2:enable"));
    journal.clear();
    h.frames(1);
    EXPECT_EQ(scenes.activeSceneIndex(), 1);
    EXPECT_THAT(journal.lines, ElementsAre("a1:start", "a1.1:start", "a2:start", "a1:update",
                                           "a1.1:update", "a2:update"));
}

TEST_F(SceneManagerTest, AScenePassingToItselfEndsTheStartUpAndWaitsForAFrame) {
    // The first scene has index 0, so it asks for itself on each creation. The start-up follows
    // one such request, giving two creations, and leaves the next one pending; otherwise the call
    // would never return. The frame then carries out one more.
    const int loop = addPassingScene(scenes, journal, "loop", 0);
    ASSERT_TRUE(scenes.loadSceneNow(loop));
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "loop:create"), 2);
    journal.clear();
    h.frames(1);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "loop:create"), 1);
}

TEST_F(SceneManagerTest, AnObjectKeptAcrossLoadsSurvivesWithItsWholeHierarchy) {
    const int index = addTreeScene("a");
    Object& keeper = h.object("Keeper");
    Object& child = keeper.createChild("Child");
    child.addComponent<MomentRecorder>(journal, "kept");
    // Asked for the child but applied from its root: the keeper moves to the kept scene together
    // with the child, so the hierarchy is not torn apart.
    scenes.keepAcrossLoads(child);
    Ref<Object> keptRef(keeper);

    scenes.loadSceneNow(index);
    // Loading the index that is already active still unloads the scene and builds it afresh. The
    // kept component gets no moments from either load.
    scenes.loadSceneNow(index);
    EXPECT_TRUE(keptRef.alive());
    EXPECT_EQ(keeper.scene(), &scenes.keptScene());
    EXPECT_EQ(child.scene(), &scenes.keptScene());
    EXPECT_THAT(journal.lines,
                ElementsAre("kept:create", "kept:enable", "a1:create", "a1:enable", "a1.1:create",
                            "a1.1:enable", "a2:create", "a2:enable", "a1:disable", "a1.1:disable",
                            "a2:disable", "a1:destroy", "a1.1:destroy", "a2:destroy", "a1:create",
                            "a1:enable", "a1.1:create", "a1.1:enable", "a2:create", "a2:enable"));
}

TEST_F(SceneManagerTest, AFailedFactoryOrAnUnknownIndexKeepsTheCurrentScene) {
    const int good = addTreeScene("a");
    // Creates an object before it reports failure, to show that a half-built scene is dropped and
    // does not mix with the current one.
    const int bad = scenes.addScene("broken", [](Scene& scene) {
        scene.createObject("Half");
        return false;
    });
    scenes.loadSceneNow(good);
    journal.clear();

    EXPECT_FALSE(scenes.loadSceneNow(bad));
    EXPECT_FALSE(scenes.loadSceneNow(7));
    EXPECT_EQ(scenes.activeSceneIndex(), good);
    // Both roots belong to the good scene. The empty journal shows that it was not even disabled,
    // so the old scene is left alone until the new one has been built.
    EXPECT_EQ(scenes.activeScene().rootCount(), 2u);
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_THAT(h.log().lines(),
                ElementsAre(platform::FakeLog::Line{
                    platform::FakeLog::Level::Error,
                    "SceneManager: no scene with build index 7 (2 scenes are added)"}));
}

}  // namespace
}  // namespace zarvolt::engine
