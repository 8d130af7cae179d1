#pragma once

#include "platform/frame_clock.h"
#include "platform/local_clock.h"

namespace zarvolt::platform {

// The computer's own local time, for a window a person uses.
class SystemLocalClock : public LocalClock {
public:
    LocalDateTime now() const override;
};

// A headless run's local time: a fixed moment plus the run's game time, so that a script names
// its saved pictures the same way on every run and every machine.
class ScriptedLocalClock : public LocalClock {
public:
    static constexpr LocalDateTime start{2024, 5, 1, 12, 0, 0};

    explicit ScriptedLocalClock(const FrameClock& clock) : m_clock(clock) {}
    LocalDateTime now() const override;

private:
    const FrameClock& m_clock;
};

}  // namespace zarvolt::platform
