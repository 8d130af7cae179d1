#pragma once

#include <algorithm>

namespace zarvolt::platform {

// The seconds left of something that lasts a while (a toast, a load, a video), counted down on the
// frame deltas the program passes on. A sum of deltas drifts by a few ulps, so what is within a
// nanosecond of its end has ended: 3.5 s at 60 frames a second end on the 210th frame.
class Countdown {
public:
    Countdown() = default;
    explicit Countdown(double seconds) : m_left(seconds) {}

    // Counts `delta` seconds down; returns the part of them left over past the end.
    double advance(double delta) {
        m_left -= delta;
        if (m_left > tolerance) {
            return 0;
        }
        const double overshoot = -m_left;
        m_left = 0;
        return std::max(overshoot, 0.0);
    }

    bool ended() const { return m_left <= tolerance; }
    double secondsLeft() const { return ended() ? 0 : m_left; }

private:
    static constexpr double tolerance = 1e-9;
    double m_left = 0;
};

}  // namespace zarvolt::platform
