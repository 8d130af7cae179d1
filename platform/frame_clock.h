#pragma once

#include <cstdint>

namespace zarvolt::platform {

// Where the engine's game time comes from. The engine asks once a frame; the clock decides both the
// new game time and the delta, so a fixed-step clock can keep game time as frame count x delta and
// never drift by summing rounded deltas.
class FrameClock {
public:
    struct Tick {
        double time = 0;   // game time of the frame, seconds since the run started
        double delta = 0;  // seconds since the previous frame
    };

    virtual ~FrameClock() = default;
    virtual Tick nextFrame() = 0;
    // Seconds since the run started as the platform measures them (wall time on a device).
    virtual double sinceStart() const = 0;
};

}  // namespace zarvolt::platform
