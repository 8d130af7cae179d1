/*
 * Checks that a vibration request is logged and starts a shake that update counts down in seconds.
 * Time passes only through update, so the tests need no waiting.
 */
#include "platform/desktop/desktop_haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_log.h"

namespace zarvolt::platform {
namespace {

// Picks out the request lines, so that a "Haptics:" line from an attached controller does not
// disturb the comparison.
std::vector<std::string> vibrationLines(const FakeLog& log) {
    std::vector<std::string> lines;
    for (const FakeLog::Line& line : log.lines()) {
        if (line.text.starts_with("Vibrate")) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

// No controller is attached here, so the rumble stays silent; a developer's own controller
// only adds its one "Haptics:" line.
TEST(DesktopHaptics, EachRequestIsLoggedAndShakesForItsLength) {
    FakeLog log;
    DesktopHaptics haptics(log);
    EXPECT_EQ(haptics.lastVibration(), std::nullopt);

    haptics.vibrate(75);
    // Requests are in milliseconds, the shake in seconds: 75 becomes 0.075.
    EXPECT_DOUBLE_EQ(haptics.shakeSecondsLeft(), 0.075);
    haptics.update(0.05);
    EXPECT_NEAR(haptics.shakeSecondsLeft(), 0.025, 1e-12);
    haptics.update(0.025);
    EXPECT_EQ(haptics.shakeSecondsLeft(), 0.0);

    haptics.vibrate(500);
    haptics.update(0.1);
    // 400 ms of the long shake are still left here; they are dropped, not added to the 40.
    haptics.vibrate(40);
    EXPECT_DOUBLE_EQ(haptics.shakeSecondsLeft(), 0.04) << "a new request replaces the running one";
    EXPECT_EQ(haptics.lastVibration(), 40);
    EXPECT_EQ(vibrationLines(log),
              (std::vector<std::string>{"Vibrate 75 ms", "Vibrate 500 ms", "Vibrate 40 ms"}));
}

TEST(DesktopHaptics, ANonPositiveLengthDoesNotShake) {
    FakeLog log;
    DesktopHaptics haptics(log);
    // The request is still logged as it came, but no time is set.
    haptics.vibrate(-5);
    EXPECT_EQ(haptics.shakeSecondsLeft(), 0.0);
    EXPECT_EQ(vibrationLines(log), (std::vector<std::string>{"Vibrate -5 ms"}));
}

}  // namespace
}  // namespace zarvolt::platform
