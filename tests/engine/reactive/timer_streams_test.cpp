/*
 * Checks streams driven by the engine's clock and frames: single and repeating ticks, frame counts
 * and the end of a frame. The harness advances the engine, the streams tick during its frames, and
 * the callbacks note the tick number with the frame it came in, so the tests check timing as well
 * as order. Several tests also look at the scheduler's pending count, to be sure that an ended
 * stream leaves no timer behind.
 */
#include "engine/reactive/timer_streams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reactive/subscription_group.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;
using ::testing::ElementsAre;
using FirstTick = TimerStreams::FirstTick;

struct TimerStreamsTest : ::testing::Test {
    EngineHarness h;
    // Built from the harness's engine, so it must stay declared after h.
    TimerStreams timers{h.engine()};
    std::vector<std::string> seen;

    // Writes name, tick number and frame: "after0@6" is the first tick of "after", seen in frame
    // 6.
    std::function<void(const std::int64_t&)> note(std::string name) {
        return [this, name](std::int64_t tick) {
            seen.push_back(name + std::to_string(tick) + "@" +
                           std::to_string(h.engine().time().frameCount()));
        };
    }
    std::function<void()> noteCompleted(std::string name) {
        return [this, name] { seen.push_back(name + " completed"); };
    }
};

TEST_F(TimerStreamsTest, AfterTicksOnceWhenItsGameTimeIsReachedThenCompletes) {
    timers.After(0.1).subscribe(note("after"), noteCompleted("after"));
    h.advance(0.05);
    EXPECT_TRUE(seen.empty());
    // At 60 frames a second, 0.1 s is 6 frames. The stop before this was at frame 3 and this one
    // runs to frame 15, long enough for a second tick to show.
    h.advance(0.15);
    EXPECT_THAT(seen, ElementsAre("after0@6", "after completed"));
}

TEST_F(TimerStreamsTest, EveryTicksOnePeriodApartUntilDisposedEvenFromItsOwnDelivery) {
    Subscription every;
    every = timers.Every(0.1).subscribe([&](std::int64_t tick) {
        note("every")(tick);
        // Disposing inside the third tick must also keep the next one from staying scheduled,
        // which the pending count checks.
        if (tick == 2) {
            every.dispose();
        }
    });
    h.advance(1);
    EXPECT_THAT(seen, ElementsAre("every0@6", "every1@12", "every2@18"));
    EXPECT_EQ(h.engine().scheduler().pendingCount(), 0u);
}

TEST_F(TimerStreamsTest, AfterFramesCountsUpdateFramesAndEveryEndOfFrameTicksAfterDrawing) {
    // Marks the drawing in the log, so each tick can be placed before or after it within its
    // frame.
    h.engine().addStageHook(FrameStage::Draw, [&] { seen.push_back("draw"); });
    timers.AfterFrames(2).subscribe(note("frames"), noteCompleted("frames"));
    timers.EveryEndOfFrame().first().subscribe(note("end"), noteCompleted("end"));
    h.frames(3);
    EXPECT_THAT(seen, ElementsAre("draw", "end0@1", "end completed", "frames0@2",
                                  "frames completed", "draw", "draw"));
}

// Automatic fire: a shot disarms the weapon and re-arms it one period later, while the stream
// ticks at the same period behind an immediate first tick. The re-arm is scheduled inside the
// tick's delivery, before the next tick is, so it always comes first and no tick finds the weapon
// disarmed. At any frame length, whether or not the period is a whole number of frames.
TEST(TimerStreamsRule, AWeaponReArmedInsideEachTickIsArmedAtEveryTick) {
    for (double delta : {1.0 / 60, 1.0 / 30, 0.07}) {
        EngineHarness h(delta);
        TimerStreams timers(h.engine());
        bool armed = true;
        int ticks = 0;
        int armedTicks = 0;
        // Holds the re-arm handles; it is never cleared here, so each re-arm gets to run.
        SubscriptionGroup shotTimers;
        timers.Every(0.1, FirstTick::AtOnce).subscribe([&](std::int64_t) {
            ++ticks;
            // A tick that finds the weapon disarmed counts in ticks but not in armedTicks, so the
            // comparison at the end fails.
            if (!armed) {
                return;
            }
            ++armedTicks;
            armed = false;
            timers.After(0.1).subscribe([&](std::int64_t) { armed = true; }).addTo(shotTimers);
        });
        EXPECT_EQ(ticks, 1) << "the first tick comes at once";
        h.advance(2);
        // A loose lower bound: 2 s hold 20 periods, but ticks come on frames, and 0.1 s is not a
        // whole number of 0.07 s frames.
        EXPECT_GE(ticks, 11) << "delta " << delta;
        EXPECT_EQ(armedTicks, ticks) << "delta " << delta;
    }
}

TEST_F(TimerStreamsTest, AnImmediateFirstTickCanEndTheStreamAtOnce) {
    bool pressed = false;
    timers.Every(0.1, FirstTick::AtOnce)
        .takeWhile([&](std::int64_t) { return pressed; })
        .subscribe(note("auto"), noteCompleted("auto"));
    h.advance(0.5);
    EXPECT_THAT(seen, ElementsAre("auto completed"));
    EXPECT_EQ(h.engine().scheduler().pendingCount(), 0u);
}

struct Owner : Component {};

TEST_F(TimerStreamsTest, ASubscriptionTiedToAComponentEndsWithItAndADroppedHandleRunsOn) {
    auto& owner = h.add<Owner>("Owner");
    timers.Every(0.1).subscribe(note("tied")).addTo(owner);
    timers.Every(0.1).subscribe(note("dropped"));
    h.advance(0.1);
    // Both streams have ticked once, in frame 6. Only the one tied to the component ends here; the
    // other ticks again in frame 12.
    h.engine().destroy(owner.object());
    h.advance(0.1);
    EXPECT_THAT(seen, ElementsAre("tied0@6", "dropped0@6", "dropped1@12"));
}

TEST_F(TimerStreamsTest, ASubscriptionTiedWhileItsComponentIsBeingDestroyedEndsAtOnce) {
    auto& owner = h.add<Owner>("Owner");
    Subscription late;
    owner.whenDestroyed([&] {
        late = timers.After(0.1).subscribe(note("never"));
        // The component is already going away, so the tie must end the subscription at once
        // instead of waiting for a destruction that has begun.
        late.addTo(owner);
    });
    h.engine().destroy(owner.object());
    h.advance(0.5);
    EXPECT_FALSE(late.active());
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace zarvolt::engine
