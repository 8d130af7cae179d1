#pragma once

#include <cstdint>

#include "platform/frame_clock.h"

namespace zarvolt::platform {

// A fixed-step clock on virtual time: every frame advances by the same delta, whatever the wall
// clock does. Tests and headless runs use it so that every timing is reproducible.
class VirtualClock : public FrameClock {
public:
    static constexpr double kDefaultDelta = 1.0 / 60.0;

    explicit VirtualClock(double delta = kDefaultDelta) : m_delta(delta) {}

    Tick nextFrame() override;
    double sinceStart() const override { return now(); }

    double delta() const { return m_delta; }
    // A new delta applies from the next frame on; the time reached so far is kept.
    void setDelta(double delta);

private:
    double now() const { return m_baseTime + static_cast<double>(m_framesSinceBase) * m_delta; }

    double m_delta;
    double m_baseTime = 0;
    std::int64_t m_framesSinceBase = 0;
};

}  // namespace zarvolt::platform
