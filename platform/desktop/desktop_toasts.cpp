/*
 * Queues timed texts and turns a message box's answer into button events. showToast only appends
 * to the queue; update, fed the frame's time, runs down the front entry and drops it at zero, and
 * shownToast reads that same entry without changing it. showAlert bypasses the queue: it calls the
 * presenter and then raises one of two handler lists, which the add and remove methods manage.
 */
#include "platform/desktop/desktop_toasts.h"

#include "platform/log.h"

namespace zarvolt::platform {

namespace {

constexpr int neutralButtonIndex = 0;

}  // namespace

DesktopToasts::DesktopToasts(Log& log, MessageBoxPresenter presenter)
    : m_log(log), m_presenter(std::move(presenter)) {}

void DesktopToasts::showToast(std::string_view text, int lengthCode) {
    m_log.info("Toast: " + std::string(text));
    m_toasts.push_back(
        {std::string(text), Countdown(lengthCode == lengthLong ? longSeconds : shortSeconds)});
}

void DesktopToasts::showAlert(std::string_view message, std::string_view neutralButton,
                              std::optional<std::string_view> negativeButton) {
    // The neutral button goes in first, which is what gives it the index neutralButtonIndex; a
    // negative button follows at index 1.
    MessageBoxRequest request{"Zarvolt", std::string(message), {std::string(neutralButton)}};
    if (negativeButton) {
        request.buttons.emplace_back(*negativeButton);
    }
    const MessageBoxAnswer answer = m_presenter(request);
    if (!answer.button) {
        m_log.info("Alerts: no dialog can be shown (" + answer.whyNotShown + "); alert \"" +
                   request.message + "\" not shown");
        return;
    }
    if (*answer.button == neutralButtonIndex) {
        m_neutral.raise();
    } else {
        m_negative.raise();
    }
}

HandlerId DesktopToasts::addNeutralButtonHandler(std::function<void()> handler) {
    return m_neutral.add(std::move(handler));
}

void DesktopToasts::removeNeutralButtonHandler(HandlerId id) {
    m_neutral.remove(id);
}

HandlerId DesktopToasts::addNegativeButtonHandler(std::function<void()> handler) {
    return m_negative.add(std::move(handler));
}

void DesktopToasts::removeNegativeButtonHandler(HandlerId id) {
    m_negative.remove(id);
}

// Time left over when a toast ends goes to the next one, so a queue keeps its total length
// whatever the frame rate.
void DesktopToasts::update(double delta) {
    while (!m_toasts.empty()) {
        // With 0.5 s left here and a short toast behind it, a delta of 0.7 ends this one and hands
        // 0.2 on, leaving the next 1.8 s.
        delta = m_toasts.front().left.advance(delta);
        if (!m_toasts.front().left.ended()) {
            return;
        }
        m_toasts.pop_front();
    }
}

std::optional<DesktopToasts::ShownToast> DesktopToasts::shownToast() const {
    if (m_toasts.empty()) {
        return std::nullopt;
    }
    // The text is copied, so the result stays valid after update pops the toast.
    return ShownToast{m_toasts.front().text, m_toasts.front().left.secondsLeft()};
}

}  // namespace zarvolt::platform
