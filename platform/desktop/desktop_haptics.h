#pragma once

#include <optional>

#include "platform/desktop/countdown.h"
#include "platform/desktop/gamepad_rumble.h"
#include "platform/haptics.h"

namespace zarvolt::platform {

class Log;

// Vibration on a computer: each request is a log line ("Vibrate 75 ms"), a shake of the picture
// for as long as the vibration lasts (the program reads the time left and jiggles what it draws),
// and a rumble of a game controller where one is attached. A new request replaces the one running,
// as on a phone.
class DesktopHaptics : public Haptics {
public:
    explicit DesktopHaptics(Log& log) : m_log(log), m_rumble(log) {}

    void vibrate(int milliseconds) override;

    // Called by the program once a frame with the frame's delta.
    void update(double delta) { m_shake.advance(delta); }
    double shakeSecondsLeft() const { return m_shake.secondsLeft(); }
    // The length of the last request, for scripts that check it.
    std::optional<int> lastVibration() const { return m_last; }

private:
    Log& m_log;
    GamepadRumble m_rumble;
    Countdown m_shake;
    std::optional<int> m_last;
};

}  // namespace zarvolt::platform
