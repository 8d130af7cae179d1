#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/desktop/countdown.h"
#include "platform/desktop/message_box.h"
#include "platform/toasts.h"

namespace zarvolt::platform {

class Log;

// Toasts for the program to draw, one at a time in the order they came, each for its Android
// length (long 3.5 s, any other code short 2 s) on the engine's time. Alerts are real message
// boxes; the press raises the neutral or the negative button's event before showAlert returns.
// Where no box can be shown, one log line says so and no event is raised.
class DesktopToasts : public Toasts {
public:
    static constexpr double longSeconds = 3.5;
    static constexpr double shortSeconds = 2.0;

    struct ShownToast {
        std::string text;
        double secondsLeft = 0;
        bool operator==(const ShownToast&) const = default;
    };

    DesktopToasts(Log& log, MessageBoxPresenter presenter);

    void showToast(std::string_view text, int lengthCode) override;
    void showAlert(std::string_view message, std::string_view neutralButton,
                   std::optional<std::string_view> negativeButton) override;
    HandlerId addNeutralButtonHandler(std::function<void()> handler) override;
    void removeNeutralButtonHandler(HandlerId id) override;
    HandlerId addNegativeButtonHandler(std::function<void()> handler) override;
    void removeNegativeButtonHandler(HandlerId id) override;

    // Called by the program once a frame with the frame's delta.
    void update(double delta);
    // The toast to draw now, if any.
    std::optional<ShownToast> shownToast() const;
    // Toasts waiting behind the shown one.
    std::size_t waitingToasts() const { return m_toasts.empty() ? 0 : m_toasts.size() - 1; }

private:
    struct Toast {
        std::string text;
        Countdown left;
    };

    Log& m_log;
    MessageBoxPresenter m_presenter;
    std::deque<Toast> m_toasts;
    HandlerList<> m_neutral;
    HandlerList<> m_negative;
};

}  // namespace zarvolt::platform
