/*
 * Checks the waits the scheduler offers: by game time, by number of frames and until the end of
 * the frame. Tests schedule actions, run frames and compare what fired with the frame it fired in.
 * Waits due in the same frame run in the order they were made, and one made while a pass runs is
 * left for the next pass, so a wait that renews itself cannot hold up a frame.
 */
#include "engine/core/scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;
using ::testing::ElementsAre;

struct SchedulerTest : ::testing::Test {
    EngineHarness h;
    Scheduler& scheduler = h.engine().scheduler();
    std::vector<std::string> fired;

    std::int64_t frame() { return h.engine().time().frameCount(); }
    Scheduler::Action note(std::string name) {
        // The frame number is read when the action fires, not when it is made, so each entry shows
        // its true firing frame.
        return [this, name] { fired.push_back(name + "@" + std::to_string(frame())); };
    }
};

TEST_F(SchedulerTest, AWaitFallsDueInTheFirstFrameWhoseGameTimeReachesIt) {
    struct Case {
        int madeAtFrame;
        double delay;
        std::int64_t dueFrame;
    };
    // At 1/60 s a frame. 0.05 + 0.1 is a hair above 9/60 in doubles and must still be frame 9.
    const Case cases[] = {{0, 0.1, 6},   {3, 0.1, 9}, {0, 0.01, 1}, {1, 1.0 / 60, 2},
                          {10, 0.7, 52}, {5, 0, 6},   {5, -1, 6}};
    // A harness of its own gives each case a frame count that begins at 0. For example, 0.7 s is
    // 42 frames, so made at frame 10 it falls due at 52. Zero and negative delays fall due in the
    // next frame.
    for (const Case& c : cases) {
        EngineHarness run;
        run.frames(c.madeAtFrame);
        std::int64_t firedAt = -1;
        run.engine().scheduler().after(c.delay,
                                       [&] { firedAt = run.engine().time().frameCount(); });
        run.frames(60);
        EXPECT_EQ(firedAt, c.dueFrame) << "delay " << c.delay << " made at frame " << c.madeAtFrame;
    }
}

TEST_F(SchedulerTest, WaitsDueInOneFrameFireInSchedulingOrderWhateverTheirDueTimes) {
    // At 60 frames a second these delays are 6.03 and 6.006 frames, so both fall due in frame 7
    // together with the frame wait. Sorting by due time would swap the first two.
    scheduler.after(0.1005, note("later-due"));
    scheduler.after(0.1001, note("earlier-due"));
    scheduler.afterFrames(7, note("frames"));
    h.frames(8);
    EXPECT_THAT(fired, ElementsAre("later-due@7", "earlier-due@7", "frames@7"));
}

TEST_F(SchedulerTest, AWaitMadeWhileThePassRunsWaitsForTheNextPass) {
    // Due in frame 1, as 0.01 s is less than one frame. Both zero waits made inside then fire in
    // frame 2, not in the pass that is still running.
    scheduler.after(0.01, [&] {
        note("first")();
        scheduler.after(0, note("made-inside"));
        scheduler.afterFrames(0, note("frames-inside"));
    });
    h.frames(3);
    EXPECT_THAT(fired, ElementsAre("first@1", "made-inside@2", "frames-inside@2"));
}

TEST_F(SchedulerTest, AnActionMayCancelAWaitDueInTheSameFrame) {
    Scheduler::WaitId victim = Scheduler::kNoWait;
    Scheduler::WaitId self = Scheduler::kNoWait;
    bool selfCancelled = true;
    // The ids are captured by reference, because neither is known until its wait has been made.
    // This wait is made first so that it runs before its victim. Its own wait no longer counts as
    // pending while it runs, so cancelling it returns false.
    self = scheduler.after(0.01, [&] {
        EXPECT_TRUE(scheduler.cancel(victim));
        selfCancelled = scheduler.cancel(self);
    });
    victim = scheduler.after(0.01, note("victim"));
    h.frames(2);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(selfCancelled);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SchedulerTest, WhatAWaitKeepsAliveLastsThroughItsActionAndGoesWhenTheWaitEnds) {
    enum class End { Runs, Cancelled, Cleared };
    for (const End end : {End::Runs, End::Cancelled, End::Cleared}) {
        EngineHarness run;
        Scheduler& waits = run.engine().scheduler();
        auto kept = std::make_shared<int>(7);
        const std::weak_ptr<int> watch = kept;
        int seenByAction = 0;
        // The action holds just a raw pointer. Once the local owner is reset, the third argument
        // is all that keeps the number alive until the action reads it.
        const Scheduler::WaitId wait = waits.after(
            0.01, [target = kept.get(), &seenByAction] { seenByAction = *target; }, kept);
        kept.reset();
        EXPECT_FALSE(watch.expired()) << "held while pending";
        if (end == End::Cancelled) {
            waits.cancel(wait);
        } else if (end == End::Cleared) {
            waits.clear();
        }
        run.frames(2);
        EXPECT_EQ(seenByAction, end == End::Runs ? 7 : 0);
        EXPECT_TRUE(watch.expired()) << "case " << static_cast<int>(end);
    }
}

TEST_F(SchedulerTest, EndOfFrameWaitsRunInOrderAndOnesMadeThereRunAtTheNextEnd) {
    // The stage hook stays and runs in both frames, whereas an end-of-frame wait runs once and
    // must be made again.
    h.engine().addStageHook(FrameStage::Draw, note("draw"));
    scheduler.atEndOfFrame(note("end-a"));
    scheduler.atEndOfFrame([&] {
        note("end-b")();
        scheduler.atEndOfFrame(note("end-again"));
    });
    h.frames(2);
    EXPECT_THAT(fired, ElementsAre("draw@1", "end-a@1", "end-b@1", "draw@2", "end-again@2"));
}

// A burst of waits leaves as many spares as were pending, so the next burst allocates nothing;
// once the burst is over a couple of seconds, its spares go.
TEST_F(SchedulerTest, SparesGrowWithABurstOfWaitsAndGoOnceItIsOver) {
    // Hides the fixture's list of the same name: with thousands of waits a count is enough.
    int fired = 0;
    const auto burst = [&] {
        for (int i = 0; i < 5000; ++i) {
            scheduler.after(0.1, [&fired] { ++fired; });
        }
        // 0.1 s is 6 frames, so seven are enough for the whole burst to fire and its waits to
        // become spares.
        h.frames(7);
    };
    burst();
    EXPECT_EQ(fired, 5000);
    EXPECT_EQ(scheduler.spareCount(), 5000u);
    burst();
    EXPECT_EQ(scheduler.spareCount(), 5000u);
    // About 4 s without new waits, long enough for the spares to be given up.
    h.frames(250);
    EXPECT_EQ(fired, 10000);
    EXPECT_LT(scheduler.spareCount(), 100u);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

}  // namespace
}  // namespace zarvolt::engine
