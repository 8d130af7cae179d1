#pragma once

#include <functional>

#include "platform/frame_clock.h"

namespace zarvolt::platform {

// Game time on the wall clock, for a window the user watches. A frame's delta is the real time
// since the frame before, but never more than maxDelta: after a stall (a dragged window, a
// debugger) the game goes on from where it was instead of firing every timer it missed at once,
// so game time then falls behind the wall clock.
class WallClock : public FrameClock {
public:
    static constexpr double maxDelta = 0.25;

    // Seconds from any fixed point; tests hand in their own.
    using Now = std::function<double()>;
    explicit WallClock(Now now = steadySeconds);

    Tick nextFrame() override;
    double sinceStart() const override { return m_now() - m_start; }

    static double steadySeconds();

private:
    Now m_now;
    double m_start;
    double m_lastFrame;
    double m_gameTime = 0;
};

}  // namespace zarvolt::platform
