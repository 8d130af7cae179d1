/*
 * Checks the toast queue and the alert boxes of DesktopToasts without opening a window. Toasts are
 * queued with showToast and move on only when update is given elapsed seconds, so the tests decide
 * how much time passes. Alerts go through a box function that records the request and returns the
 * preset answer, and the chosen button index is turned into a neutral or negative event during
 * showAlert. The answer must therefore be set before the alert is shown.
 */
#include "platform/desktop/desktop_toasts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/sdl_message_box.h"
#include "platform/fake/fake_log.h"
#include "tests/platform/desktop/no_display.h"

namespace zarvolt::platform {
namespace {

// One step at 60 frames a second, in seconds. It has no exact binary form, so repeated steps
// gather rounding error that the queue has to absorb.
constexpr double frame = 1.0 / 60.0;

class DesktopToastsTest : public ::testing::Test {
protected:
    // Gives nullopt when no toast is on screen, so a test can compare text alone and ignore the
    // seconds left.
    std::optional<std::string> shownText() const {
        const auto shown = toasts.shownToast();
        return shown ? std::optional<std::string>(shown->text) : std::nullopt;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            toasts.update(frame);
        }
    }
    // Sets the reply for the alerts that follow until it is called again; it is not a queue. A
    // nullopt button stands for a box that could not be shown, and only then is an error text
    // supplied.
    void pressButtonsWith(std::optional<int> button) {
        answer = MessageBoxAnswer{button, button ? "" : "No message system available"};
    }
    // Both handlers write to one list, so the order of events across the two buttons can be
    // checked as well as their number.
    void countPresses() {
        toasts.addNeutralButtonHandler([this] { presses.push_back("neutral"); });
        toasts.addNegativeButtonHandler([this] { presses.push_back("negative"); });
    }

    FakeLog log;
    MessageBoxAnswer answer;
    std::vector<MessageBoxRequest> asked;
    std::vector<std::string> presses;
    // Declared last because its box function uses asked and answer and it is built with log: those
    // members exist before it and are destroyed after it.
    DesktopToasts toasts{log, [this](const MessageBoxRequest& request) {
                             asked.push_back(request);
                             return answer;
                         }};
};

TEST_F(DesktopToastsTest, ToastsShowOneAtATimeForTheirLength) {
    toasts.showToast("saved", Toasts::lengthLong);
    toasts.showToast("short", 0);
    toasts.showToast("odd code", 7);
    EXPECT_EQ(toasts.shownToast(), (DesktopToasts::ShownToast{"saved", 3.5}));
    // The count leaves out the toast on screen: three were added, one is shown, two wait.
    EXPECT_EQ(toasts.waitingToasts(), 2u);

    // At 60 frames a second the long toast lasts exactly 210 frames, whatever the sum's rounding.
    frames(209);
    // 3.5 s at 60 frames a second is 210 frames, so after 209 the toast is still up and the next
    // frame ends it. The codes 0 and 7 both give 2 s, which is 120 frames each.
    EXPECT_EQ(shownText(), "saved");
    frames(1);
    EXPECT_EQ(shownText(), "short");
    frames(120);
    EXPECT_EQ(shownText(), "odd code");
    frames(120);
    EXPECT_EQ(shownText(), std::nullopt);
    // The line is logged once for the toast, not once for each frame it stays up.
    EXPECT_EQ(log.count("Toast: saved"), 1);
}

TEST_F(DesktopToastsTest, TimePastOneToastGoesToTheNext) {
    toasts.showToast("first", 0);
    toasts.showToast("second", Toasts::lengthLong);
    toasts.update(3.0);
    // The first toast uses 2 s of the 3 s step and the remaining 1 s counts against the second:
    // 3.5 - 1 = 2.5. The next step of 10 s outlasts it and leaves nothing shown.
    EXPECT_EQ(toasts.shownToast(), (DesktopToasts::ShownToast{"second", 2.5}));
    toasts.update(10.0);
    EXPECT_EQ(shownText(), std::nullopt);

    // A toast after an empty spell gets its whole length.
    toasts.showToast("third", 0);
    // The 7.5 s left over from the last step are dropped when the queue runs empty; carried over,
    // they would end this toast at once.
    EXPECT_EQ(toasts.shownToast(), (DesktopToasts::ShownToast{"third", 2.0}));
}

TEST_F(DesktopToastsTest, AlertButtonsRaiseTheirEvents) {
    countPresses();
    pressButtonsWith(0);
    // Without a negative text the box gets a single button, and index 0 still means neutral. With
    // two buttons, index 1 means negative.
    toasts.showAlert("Saved", "OK", std::nullopt);
    pressButtonsWith(1);
    toasts.showAlert("Delete?", "Yes", "No");
    pressButtonsWith(0);
    toasts.showAlert("Delete?", "Yes", "No");

    EXPECT_EQ(presses, (std::vector<std::string>{"neutral", "negative", "neutral"}));
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].message, "Saved");
    EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(asked[1].buttons, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(DesktopToastsTest, RemovedHandlersAreNotCalled) {
    const HandlerId neutral = toasts.addNeutralButtonHandler([this] { presses.push_back("n"); });
    const HandlerId negative = toasts.addNegativeButtonHandler([this] { presses.push_back("x"); });
    toasts.removeNeutralButtonHandler(neutral);
    toasts.removeNegativeButtonHandler(negative);
    // Both indexes are pressed in turn, so either handler would leave an entry if its removal had
    // not worked.
    pressButtonsWith(0);
    toasts.showAlert("a", "OK", "Cancel");
    pressButtonsWith(1);
    toasts.showAlert("a", "OK", "Cancel");
    EXPECT_TRUE(presses.empty());
}

TEST_F(DesktopToastsTest, AnAlertThatCannotBeShownRaisesNothing) {
    countPresses();
    pressButtonsWith(std::nullopt);
    toasts.showAlert("Saved", "OK", "Cancel");
    // A box that failed to show must not count as a press of either button, or the app would act
    // on a choice nobody made.
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(log.lines(), (std::vector<FakeLog::Line>{
                               {FakeLog::Level::Info,
                                "Alerts: no dialog can be shown (No message system available); "
                                "alert \"Saved\" not shown"}}));
}

TEST(DesktopToasts, SdlAlertWithoutADisplayIsOneLine) {
    const NoDisplay noDisplay;
    FakeLog log;
    DesktopToasts toasts(log, showSdlMessageBox);
    int presses = 0;
    toasts.addNeutralButtonHandler([&] { ++presses; });
    // Both events raise the same counter, so the single check for 0 below covers them together.
    toasts.addNegativeButtonHandler([&] { ++presses; });

    toasts.showAlert("Saved", "OK", std::nullopt);
    EXPECT_EQ(presses, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].text.starts_with("Alerts: no dialog can be shown ("));
}

}  // namespace
}  // namespace zarvolt::platform
