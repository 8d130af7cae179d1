/*
 * Checks what the engine does within a frame and what it holds for one run: the order of passes,
 * game time, input, focus, camera feeds, run state and random numbers. Input and focus fed between
 * frames are queued and become visible once the next frame has run. The tests therefore follow one
 * pattern of feeding, running frames and then looking.
 */
#include "engine/core/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/moment_recorder.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;
using test::MomentRecorder;
using ::testing::ElementsAre;

using EngineTest = test::MomentTest;

TEST_F(EngineTest, AFrameRunsItsPassesInOrder) {
    auto& recorder = h.add<MomentRecorder>("A", journal, "a");
    // The returned action holds its own copy of the name, because the engine runs it during a
    // later frame, when the parameter is gone.
    auto hook = [&](std::string name) { return [this, name] { journal.lines.push_back(name); }; };
    h.engine().addStageHook(FrameStage::PollEvents, hook("poll"));
    h.engine().addStageHook(FrameStage::DispatchInput, hook("dispatch"));
    h.engine().addStageHook(FrameStage::Tweens, hook("tweens"));
    h.engine().addStageHook(FrameStage::Physics, hook("physics"));
    h.engine().addStageHook(FrameStage::Draw, hook("draw"));
    h.engine().addStageHook(FrameStage::EndOfFrame, hook("end-hook"));
    h.engine().scheduler().after(0, hook("timer"));
    h.engine().scheduler().atEndOfFrame(hook("end-wait"));
    // Both requests are made before the frame to show where it carries them out: blur falls
    // between the poll and dispatch hooks, and disable and destroy come after the end-of-frame
    // waits.
    h.engine().destroy(recorder.object());
    h.engine().input().feedFocus(false);
    journal.clear();

    h.frames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("poll", "a:blur", "dispatch", "a:start", "a:update", "timer", "tweens",
                            "physics", "draw", "end-hook", "end-wait", "a:disable", "a:destroy"));
}

TEST_F(EngineTest, GameTimeIsFrameCountTimesDeltaWithoutDrift) {
    // 6000 frames of 1/60 s make 100 s. Adding 1/60 up 6000 times would gather rounding error
    // beyond the few last-place units this comparison allows. After the change of delta, two
    // frames of 0.5 s add exactly 1 s to the time already reached.
    h.frames(6000);
    EXPECT_DOUBLE_EQ(h.now(), 100.0);
    EXPECT_DOUBLE_EQ(h.engine().time().deltaTime(), 1.0 / 60);
    h.clock().setDelta(0.5);
    h.frames(2);
    EXPECT_DOUBLE_EQ(h.now(), 101.0);
    EXPECT_EQ(h.engine().time().frameCount(), 6002);
    EXPECT_DOUBLE_EQ(h.engine().time().timeSinceStart(), 101.0);
}

TEST_F(EngineTest, TheBackKeyShowsItsEdgesInTheFrameAfterItWasFed) {
    Input& input = h.engine().input();
    input.feedBackKey(true);
    EXPECT_FALSE(input.backDown());
    h.frames(1);
    // The down edge lasts for one frame, while held stays true until the release has been taken
    // in.
    EXPECT_TRUE(input.backDown());
    EXPECT_TRUE(input.backHeld());
    h.frames(1);
    EXPECT_FALSE(input.backDown());
    EXPECT_TRUE(input.backHeld());
    input.feedBackKey(false);
    // A frame's pointer events are visible until the next frame replaces them, so the list is
    // empty after one more frame without input.
    input.feedPointer({PointerEvent::Kind::Press, {10, 20}, 0});
    h.frames(1);
    EXPECT_TRUE(input.backUp());
    EXPECT_THAT(input.pointerEvents(),
                ElementsAre(PointerEvent{PointerEvent::Kind::Press, {10, 20}, 0}));
    h.frames(1);
    EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(EngineTest, TheHostsFocusEventsReachComponentsInTheNextFrame) {
    h.add<MomentRecorder>("A", journal, "a");
    // This frame uses up the component's start, so the expected list below holds only the focus
    // changes and an update.
    h.frames(1);
    journal.clear();
    // A system dialog takes the focus and gives it back between two frames.
    h.host().setFocus(false);
    h.host().setFocus(true);
    EXPECT_TRUE(journal.lines.empty());
    h.frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("a:blur", "a:focus", "a:update"));
}

TEST(EngineCameras, EachFrameBringsAPlayingFeedToItsNewestPicture) {
    EngineHarness h;
    h.cameras().addDevice({"Back", false});
    auto texture = h.cameras().createTexture();
    texture->setDeviceName("Back");
    texture->play();
    // Read after play, so that whatever play itself does to the serial is not counted among the
    // three frames.
    const std::uint64_t atPlay = texture->frameSerial();
    h.frames(3);
    EXPECT_EQ(texture->frameSerial(), atPlay + 3);
}

// Stands for a singleton or registry of the system.
struct Registry {
    explicit Registry(Engine& engine) : engine(engine) {}
    ~Registry() { ++destroyed; }
    Engine& engine;
    int entries = 0;
    // Static, so the count outlives the registries it counts. It is shared by the whole process,
    // and the test sets it back to zero first.
    static inline int destroyed = 0;
};

TEST(RunState, LivesForOneEngineRun) {
    Registry::destroyed = 0;
    {
        EngineHarness first;
        first.engine().runState<Registry>().entries = 3;
        // A repeated request returns the same object, hence 3. The second engine, alive at the
        // same time, gets a registry of its own with 0 entries.
        EXPECT_EQ(first.engine().runState<Registry>().entries, 3);
        EXPECT_EQ(&first.engine().runState<Registry>().engine, &first.engine());
        EngineHarness second;
        EXPECT_EQ(second.engine().runState<Registry>().entries, 0);
    }
    EXPECT_EQ(Registry::destroyed, 2);
}

TEST(Random, ASeedRepeatsTheSequenceAndRangesHoldTheirBounds) {
    EngineHarness h;
    h.engine().random().seed(42);
    std::vector<float> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(h.engine().random().floatRange(-500, 500));
    }
    // The same seed must give the same 100 values in the same order, so no other draw may come
    // between the seeding and the loop.
    h.engine().random().seed(42);
    for (float value : first) {
        EXPECT_EQ(h.engine().random().floatRange(-500, 500), value);
        EXPECT_GE(value, -500);
        EXPECT_LE(value, 500);
    }
    for (int i = 0; i < 100; ++i) {
        // The upper bound of an integer range is exclusive: 0 to 3 gives 0, 1 or 2. An empty range
        // such as 4 to 4 returns its lower bound.
        const int index = h.engine().random().intRange(0, 3);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 3);
    }
    EXPECT_EQ(h.engine().random().intRange(4, 4), 4);
}

}  // namespace
}  // namespace zarvolt::engine
