/*
 * Passes each request to the log, the shake countdown and the controller; a negative length gives
 * a shake of zero seconds.
 */
#include "platform/desktop/desktop_haptics.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace zarvolt::platform {

void DesktopHaptics::vibrate(int milliseconds) {
    m_log.info("Vibrate " + std::to_string(milliseconds) + " ms");
    m_last = milliseconds;
    m_shake = Countdown(std::max(milliseconds, 0) / 1000.0);
    m_rumble.rumble(milliseconds);
}

}  // namespace zarvolt::platform
