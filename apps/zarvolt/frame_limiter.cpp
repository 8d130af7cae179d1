/*
 * Paces a loop with a deadline that moves on by one period per wait.
 */
#include "apps/zarvolt/frame_limiter.h"

#include <utility>

namespace zarvolt::program {

FrameLimiter::FrameLimiter(double framesPerSecond, Now now, Sleep sleep)
    : m_period(1.0 / framesPerSecond),
      m_now(std::move(now)),
      m_sleep(std::move(sleep)),
      m_deadline(m_now() + m_period) {}

void FrameLimiter::wait() {
    const double now = m_now();
    if (now < m_deadline) {
        m_sleep(m_deadline - now);
        m_deadline += m_period;
    } else if (now - m_deadline > m_period) {
        m_deadline = now + m_period;
    } else {
        // Late by up to one period: the old rhythm is kept, so the next wait is shorter.
        m_deadline += m_period;
    }
}

}  // namespace zarvolt::program
