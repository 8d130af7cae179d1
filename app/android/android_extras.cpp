/*
 * Passes toast and alert requests to the platform's toasts service and logs which alert button was
 * pressed. onEnable registers two button handlers and keeps their ids; onDisable uses those ids to
 * take them back. The show methods and onEnable get the service through toasts(), which reports a
 * missing one, and then do nothing without it.
 */
#include "app/android/android_extras.h"

#include "engine/data/field_declarations.h"
#include "platform/contract.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/toasts.h"

namespace zarvolt::app {

platform::Toasts* AndroidExtras::toasts() const {
    platform::Toasts* toasts = services().toasts;
    if (!toasts) {
        platform::contractFailed(&log(), "AndroidExtras: the platform lends no toasts service");
    }
    return toasts;
}

void AndroidExtras::showToast(std::string_view text) {
    if (platform::Toasts* facility = toasts()) {
        facility->showToast(text, platform::Toasts::lengthLong);
    }
}

void AndroidExtras::showAlertDialog(std::string_view alertText, std::string_view okText) {
    if (platform::Toasts* facility = toasts()) {
        // nullopt asks for an alert without a negative button.
        facility->showAlert(alertText, okText, std::nullopt);
    }
}

void AndroidExtras::showAlertDialog(std::string_view alertText, std::string_view okText,
                                    std::string_view cancelText) {
    if (platform::Toasts* facility = toasts()) {
        facility->showAlert(alertText, okText, cancelText);
    }
}

void AndroidExtras::onAlertButtonClicked() {
    log().info("positive clicked");
}

void AndroidExtras::onAlertNegativeButtonClicked() {
    log().info("negative clicked");
}

// Scene data only places the component; it has nothing to set.
void declareFields(engine::ComponentFields<AndroidExtras>& /*fields*/) {}

void AndroidExtras::onEnable() {
    platform::Toasts* facility = toasts();
    if (!facility) {
        return;
    }
    // onDisable removes both before the component can go, so `this` never dangles in them.
    m_neutralHandler = facility->addNeutralButtonHandler([this] { onAlertButtonClicked(); });
    m_negativeHandler =
        facility->addNegativeButtonHandler([this] { onAlertNegativeButtonClicked(); });
}

void AndroidExtras::onDisable() {
    // Reads the service directly rather than through toasts(), so a missing service is not
    // reported a second time on the way out.
    if (platform::Toasts* facility = services().toasts) {
        facility->removeNeutralButtonHandler(m_neutralHandler);
        facility->removeNegativeButtonHandler(m_negativeHandler);
    }
    // Back to the value the fields start with, so no id of a removed handler is kept.
    m_neutralHandler = 0;
    m_negativeHandler = 0;
}

}  // namespace zarvolt::app
