/*
 * Moves a WallClock by a variable the test sets by hand, so delta and game time are checked
 * without any waiting.
 */
#include "platform/desktop/wall_clock.h"

#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

TEST(WallClock, GameTimeFollowsTheWallClockButSkipsStalls) {
    double now = 100.0;
    WallClock clock([&now] { return now; });
    struct Case {
        double wallStep;
        double delta;
        double gameTime;
    };
    const Case frames[] = {
        {0.016, 0.016, 0.016},
        {0.020, 0.020, 0.036},
        {3.0, WallClock::maxDelta, 0.036 + WallClock::maxDelta},
        {0.0, 0.0, 0.036 + WallClock::maxDelta},
    };
    for (const Case& frame : frames) {
        now += frame.wallStep;
        const FrameClock::Tick tick = clock.nextFrame();
        EXPECT_NEAR(tick.delta, frame.delta, 1e-12);
        EXPECT_NEAR(tick.time, frame.gameTime, 1e-12);
    }
    // The real steps add up to 0.016 + 0.020 + 3.0 = 3.036 s; sinceStart counts the stall in full.
    EXPECT_NEAR(clock.sinceStart(), 3.036, 1e-12);
}

}  // namespace
}  // namespace zarvolt::platform
