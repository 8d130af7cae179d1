/*
 * Time is a base plus counted frames times the delta, so rounding does not pile up.
 */
#include "platform/virtual_clock.h"

namespace zarvolt::platform {

FrameClock::Tick VirtualClock::nextFrame() {
    ++m_framesSinceBase;
    return {now(), m_delta};
}

void VirtualClock::setDelta(double delta) {
    // Taken first, since now() computes from the count and delta changed below.
    m_baseTime = now();
    m_framesSinceBase = 0;
    m_delta = delta;
}

}  // namespace zarvolt::platform
