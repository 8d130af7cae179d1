/*
 * Starts coroutines on a component and reads from a shared journal when they run, resume and are
 * freed. The host component, a hook on the draw stage, the routine bodies and a guard in each
 * coroutine frame all write to that journal, so one list shows their order within a frame. A
 * routine runs at once up to its first wait; from then on the engine's frames resume it, until it
 * finishes, is stopped or loses its component. Tests that cancel routines also check that the
 * scheduler has nothing left pending.
 */
#include "engine/routine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/moment_recorder.h"

namespace zarvolt::engine {
namespace {

using test::MomentRecorder;
using ::testing::ElementsAre;

// Notes when the routine's frame is freed: its locals are destroyed with it.
struct FrameGuard {
    std::vector<std::string>& lines;
    ~FrameGuard() { lines.push_back("frame freed"); }
};

struct RoutineTest : test::MomentTest {
    MomentRecorder& host = h.add<MomentRecorder>("Host", journal, "host");

    RoutineTest() {
        // The "draw" line separates a wait resumed before drawing from an end-of-frame wait, which
        // resumes after it.
        h.engine().addStageHook(FrameStage::Draw, [this] { journal.lines.push_back("draw"); });
        journal.clear();
    }

    // The waits are taken by value because the coroutine outlives the call: its frame keeps its
    // own copy, where a reference to the caller's temporary would dangle after the first wait.
    Routine steps(std::vector<RoutineWait> waits) {
        FrameGuard guard{journal.lines};
        journal.lines.push_back("began");
        for (std::size_t i = 0; i < waits.size(); ++i) {
            co_await waits[i];
            journal.lines.push_back("after wait " + std::to_string(i) + " in frame " +
                                    std::to_string(h.engine().time().frameCount()));
        }
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesAfterEachWait) {
    host.startRoutine(steps({seconds(0.1), nextFrame(), endOfFrame()}));
    EXPECT_THAT(journal.lines, ElementsAre("began"));
    h.advance(0.05);
    // "began", then start, update and draw in the first frame, and update and draw in each of the
    // next two.
    EXPECT_EQ(journal.lines.size(), 1u + 3 + 2 + 2) << "three frames, no resumption";
    journal.clear();
    h.advance(0.1);
    // The first call covered 0.05 s in three frames, so 0.1 s is reached in frame 6. The nextFrame
    // wait resumes a frame later, after the updates and before the draw. The endOfFrame wait
    // begins in frame 7 and ends in that same frame, after its draw.
    EXPECT_THAT(journal.lines, ElementsAre("host:update", "draw",                             // 4
                                           "host:update", "draw",                             // 5
                                           "host:update", "after wait 0 in frame 6", "draw",  // 6
                                           "host:update", "after wait 1 in frame 7", "draw",  // 7
                                           "after wait 2 in frame 7", "frame freed",          //
                                           "host:update", "draw", "host:update", "draw"));  // 8, 9
}

TEST_F(RoutineTest, StoppingAllCancelsEachAtItsWaitAndFreesItsFrame) {
    const RoutineHandle first = host.startRoutine(steps({seconds(1)}));
    const RoutineHandle second = host.startRoutine(steps({endOfFrame()}));
    EXPECT_TRUE(host.isRoutineRunning(first));
    host.stopAllRoutines();
    EXPECT_FALSE(host.isRoutineRunning(first));
    EXPECT_FALSE(host.isRoutineRunning(second));
    // Both frames are freed inside stopAllRoutines, before another engine frame has run.
    EXPECT_THAT(journal.lines, ElementsAre("began", "began", "frame freed", "frame freed"));
    h.advance(2);
    EXPECT_EQ(h.engine().scheduler().pendingCount(), 0u);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "after wait 0 in frame 1"), 0);
}

TEST_F(RoutineTest, StoppingOneLeavesTheOthers) {
    const RoutineHandle first = host.startRoutine(steps({nextFrame()}));
    const RoutineHandle second = host.startRoutine(steps({nextFrame()}));
    host.stopRoutine(first);
    EXPECT_TRUE(host.isRoutineRunning(second));
    h.frames(1);
    EXPECT_FALSE(host.isRoutineRunning(second));
}

TEST_F(RoutineTest, TheRoutinesOfADestroyedComponentEndWithIt) {
    host.startRoutine(steps({seconds(0.5)}));
    h.engine().destroy(host.object());
    h.frames(1);
    // Destruction waits for the end of the frame: the host still starts, updates and draws, and
    // its routine is freed after the destroy callback.
    EXPECT_THAT(journal.lines, ElementsAre("began", "host:start", "host:update", "draw",
                                           "host:disable", "host:destroy", "frame freed"));
    EXPECT_EQ(h.engine().scheduler().pendingCount(), 0u);
}

Routine stopsItsOwnComponent(Component& host, std::vector<std::string>& lines) {
    FrameGuard guard{lines};
    co_await nextFrame();
    // This cancels the very routine that is executing. Its frame can't be freed under running
    // code, so it carries on and ends at the next co_await.
    host.stopAllRoutines();
    lines.push_back("runs on to its next wait");
    co_await nextFrame();
    lines.push_back("never");
}

TEST_F(RoutineTest, ARoutineThatStopsItsOwnComponentEndsAtItsNextWait) {
    host.startRoutine(stopsItsOwnComponent(host, journal.lines));
    host.startRoutine(steps({seconds(5)}));
    journal.clear();
    h.frames(3);
    // The first "frame freed" is the other routine, which was waiting and goes at once. The second
    // is the caller itself, freed at its next wait, still ahead of the draw.
    EXPECT_THAT(journal.lines,
                ElementsAre("host:start", "host:update", "frame freed", "runs on to its next wait",
                            "frame freed", "draw", "host:update", "draw", "host:update", "draw"));
    EXPECT_EQ(h.engine().scheduler().pendingCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedOnADestroyedComponentNeverRuns) {
    Ref<MomentRecorder> ref(host);
    // Calling steps only creates the routine; startRoutine is what runs its body. Here it refuses,
    // returning an empty handle, so "began" is never written.
    host.whenDestroyed([&] { EXPECT_EQ(host.startRoutine(steps({})), RoutineHandle{}); });
    h.engine().destroy(host.object());
    h.frames(1);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "began"), 0);
}

}  // namespace
}  // namespace zarvolt::engine
