/*
 * Checks the component that passes toasts and alerts on to the platform and logs button presses,
 * with fakes recording what was shown and logged. The component has handlers on the shared button
 * events only while it is enabled and alive, so the tests press buttons around those changes and
 * count both log lines and handlers.
 */
#include "app/android/android_extras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

using platform::FakeLog;
using platform::FakeToasts;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

FakeLog::Line info(const char* text) {
    return {FakeLog::Level::Info, text};
}

struct AndroidExtrasTest : ::testing::Test {
    test::EngineHarness h;
    FakeToasts& toasts = h.toasts();
};

TEST_F(AndroidExtrasTest, AToastIsShownForTheLongDuration) {
    h.add<AndroidExtras>("UI").showToast("Saved");
    // The 1 is Toasts::lengthLong.
    EXPECT_THAT(toasts.toasts(), ElementsAre(FakeToasts::Toast{"Saved", 1}));
}

TEST_F(AndroidExtrasTest, AlertsPassTheirMessageAndOneOrTwoCaptions) {
    auto& extras = h.add<AndroidExtras>("UI");
    extras.showAlertDialog("Delete?", "OK");
    extras.showAlertDialog("Delete?", "OK", "Cancel");
    // Without a second caption the negative button arrives as nullopt, not as an empty text.
    EXPECT_THAT(toasts.alerts(), ElementsAre(FakeToasts::Alert{"Delete?", "OK", std::nullopt},
                                             FakeToasts::Alert{"Delete?", "OK", "Cancel"}));
}

TEST_F(AndroidExtrasTest, EachEnabledComponentLogsWhichButtonWasPressed) {
    h.add<AndroidExtras>("UI");
    h.add<AndroidExtras>("Popup");
    // Both components listen to the same event, so one press logs two lines. The neutral button is
    // the one logged as "positive clicked".
    toasts.pressNeutral();
    toasts.pressNegative();
    EXPECT_THAT(h.log().lines(), ElementsAre(info("positive clicked"), info("positive clicked"),
                                             info("negative clicked"), info("negative clicked")));
}

TEST_F(AndroidExtrasTest, ADisabledComponentLogsNothingAndReenabledLogsOnce) {
    auto& extras = h.add<AndroidExtras>("UI");
    extras.setEnabled(false);
    toasts.pressNeutral();
    toasts.pressNegative();
    EXPECT_THAT(h.log().lines(), IsEmpty());
    EXPECT_EQ(toasts.neutralHandlerCount(), 0u);
    EXPECT_EQ(toasts.negativeHandlerCount(), 0u);

    // Enabling adds the handlers again; a single line for the press shows that none was added
    // twice.
    extras.setEnabled(true);
    toasts.pressNeutral();
    EXPECT_THAT(h.log().lines(), ElementsAre(info("positive clicked")));
}

TEST_F(AndroidExtrasTest, ADestroyedComponentLeavesNoHandlerBehind) {
    h.engine().destroy(h.add<AndroidExtras>("UI").object());
    // The check comes after a frame, by which time the destroyed component has taken its handler
    // away.
    h.frames(1);
    toasts.pressNeutral();
    EXPECT_THAT(h.log().lines(), IsEmpty());
    EXPECT_EQ(toasts.neutralHandlerCount(), 0u);
}

}  // namespace
}  // namespace zarvolt::app
