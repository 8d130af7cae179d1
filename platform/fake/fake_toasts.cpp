/*
 * Logs each call, then either copies what was shown into a history or passes a button handler on
 * to the list for that button.
 */
#include "platform/fake/fake_toasts.h"

namespace zarvolt::platform {

void FakeToasts::showToast(std::string_view text, int lengthCode) {
    m_calls.add("showToast", text, lengthCode);
    m_toasts.push_back({std::string(text), lengthCode});
}

void FakeToasts::showAlert(std::string_view message, std::string_view neutralButton,
                           std::optional<std::string_view> negativeButton) {
    m_calls.add("showAlert", message, neutralButton, negativeButton);
    // The history outlives the caller's views, so each text is copied; a missing negative button
    // stays nullopt rather than becoming an empty label.
    m_alerts.push_back(
        {std::string(message), std::string(neutralButton),
         negativeButton ? std::optional<std::string>(*negativeButton) : std::nullopt});
}

HandlerId FakeToasts::addNeutralButtonHandler(std::function<void()> handler) {
    m_calls.add("addNeutralButtonHandler");
    // Both lists number handlers from 1, so the same id can exist in each: an id must go back to
    // the remove method of its own button.
    return m_neutral.add(std::move(handler));
}

void FakeToasts::removeNeutralButtonHandler(HandlerId id) {
    m_calls.add("removeNeutralButtonHandler", id);
    m_neutral.remove(id);
}

HandlerId FakeToasts::addNegativeButtonHandler(std::function<void()> handler) {
    m_calls.add("addNegativeButtonHandler");
    return m_negative.add(std::move(handler));
}

void FakeToasts::removeNegativeButtonHandler(HandlerId id) {
    m_calls.add("removeNegativeButtonHandler", id);
    m_negative.remove(id);
}

}  // namespace zarvolt::platform
