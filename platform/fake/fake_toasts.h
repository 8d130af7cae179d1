/*
 * Holds two separate kinds of state: histories of toasts and alerts, and the handlers now
 * registered for each button. Pressing a button runs its handlers without consulting or removing
 * an alert, so a press works even when none was shown.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/fake/call_log.h"
#include "platform/toasts.h"

namespace zarvolt::platform {

// Records toasts and alerts; a test presses an alert's buttons with pressNeutral and pressNegative.
class FakeToasts : public Toasts {
public:
    struct Toast {
        std::string text;
        int lengthCode;
        bool operator==(const Toast&) const = default;
    };
    struct Alert {
        std::string message;
        std::string neutralButton;
        // nullopt when the alert was requested without a negative button.
        std::optional<std::string> negativeButton;
        bool operator==(const Alert&) const = default;
    };

    void showToast(std::string_view text, int lengthCode) override;
    void showAlert(std::string_view message, std::string_view neutralButton,
                   std::optional<std::string_view> negativeButton) override;
    HandlerId addNeutralButtonHandler(std::function<void()> handler) override;
    void removeNeutralButtonHandler(HandlerId id) override;
    HandlerId addNegativeButtonHandler(std::function<void()> handler) override;
    void removeNegativeButtonHandler(HandlerId id) override;

    // Handlers stay registered after a press, so a second press calls them again unless they
    // removed themselves.
    void pressNeutral() { m_neutral.raise(); }
    void pressNegative() { m_negative.raise(); }

    const std::vector<Toast>& toasts() const { return m_toasts; }
    const std::vector<Alert>& alerts() const { return m_alerts; }
    // Lets a test check that code which added a handler also removed it.
    std::size_t neutralHandlerCount() const { return m_neutral.size(); }
    std::size_t negativeHandlerCount() const { return m_negative.size(); }
    const CallLog& calls() const { return m_calls; }

private:
    std::vector<Toast> m_toasts;
    std::vector<Alert> m_alerts;
    HandlerList<> m_neutral;
    HandlerList<> m_negative;
    // One sequence across toasts, alerts and handler changes, which the separate histories cannot
    // show; presses are not recorded.
    CallLog m_calls;
};

}  // namespace zarvolt::platform
