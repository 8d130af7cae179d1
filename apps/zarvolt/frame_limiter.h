#pragma once

#include <functional>

namespace zarvolt::program {

// Holds a window's loop to the display's rate where vsync does not (a driver that ignores it, a
// window on no screen): after each presented frame it sleeps what is left of the frame's time.
// A loop that falls behind starts afresh from now instead of rushing frames to catch up.
class FrameLimiter {
public:
    using Now = std::function<double()>;
    using Sleep = std::function<void(double seconds)>;

    FrameLimiter(double framesPerSecond, Now now, Sleep sleep);

    void wait();

private:
    double m_period;
    Now m_now;
    Sleep m_sleep;
    double m_deadline;
};

}  // namespace zarvolt::program
