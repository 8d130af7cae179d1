#pragma once

#include <cstdint>

namespace zarvolt::engine {

// The engine's clock readings for the current frame. Game time is what timers, routines and tweens
// run on; before the first frame everything is 0.
class Time {
public:
    double gameTime() const { return m_gameTime; }
    double deltaTime() const { return m_deltaTime; }
    std::int64_t frameCount() const { return m_frameCount; }
    // Seconds since the run started as the platform measures them.
    double timeSinceStart() const { return m_timeSinceStart; }

private:
    friend class Engine;

    double m_gameTime = 0;
    double m_deltaTime = 0;
    std::int64_t m_frameCount = 0;
    double m_timeSinceStart = 0;
};

}  // namespace zarvolt::engine
