#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "platform/handler_list.h"

namespace zarvolt::platform {
class Toasts;
}

namespace zarvolt::app {

// The app's component over the platform's native toasts and alert dialogs. While enabled it
// logs which button of an alert was pressed; every enabled instance logs each press. The
// facility is the platform's Toasts service, which exists for the whole run, so nothing has to be
// made before the first toast.
class AndroidExtras : public engine::Component {
public:
    void showToast(std::string_view text);
    // An alert with one neutral button.
    void showAlertDialog(std::string_view alertText, std::string_view okText);
    // An alert with a neutral and a negative button.
    void showAlertDialog(std::string_view alertText, std::string_view okText,
                         std::string_view cancelText);

    void onAlertButtonClicked();
    void onAlertNegativeButtonClicked();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    platform::Toasts* toasts() const;

    platform::HandlerId m_neutralHandler = 0;
    platform::HandlerId m_negativeHandler = 0;
};

void declareFields(engine::ComponentFields<AndroidExtras>& fields);

}  // namespace zarvolt::app
