/*
 * Turns a source of seconds into game time by adding up clamped frame deltas.
 */
#include "platform/desktop/wall_clock.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace zarvolt::platform {

WallClock::WallClock(Now now) : m_now(std::move(now)), m_start(m_now()), m_lastFrame(m_start) {}

FrameClock::Tick WallClock::nextFrame() {
    const double now = m_now();
    const double delta = std::clamp(now - m_lastFrame, 0.0, maxDelta);
    // Keeps the real time, not the clamped one, so a 2 s stall adds 0.25 once and the rest is
    // dropped.
    m_lastFrame = now;
    m_gameTime += delta;
    return {m_gameTime, delta};
}

double WallClock::steadySeconds() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace zarvolt::platform
