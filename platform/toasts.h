#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/handler_list.h"

namespace zarvolt::platform {

// Native toasts and alert dialogs. An alert's first button is its neutral button, the optional
// second one its negative button; a press raises that button's event, which calls every handler
// added to it. Events are raised on the main thread.
class Toasts {
public:
    // Android's length code of a long toast.
    static constexpr int lengthLong = 1;

    virtual ~Toasts() = default;

    virtual void showToast(std::string_view text, int lengthCode) = 0;
    virtual void showAlert(std::string_view message, std::string_view neutralButton,
                           std::optional<std::string_view> negativeButton) = 0;

    virtual HandlerId addNeutralButtonHandler(std::function<void()> handler) = 0;
    virtual void removeNeutralButtonHandler(HandlerId id) = 0;
    virtual HandlerId addNegativeButtonHandler(std::function<void()> handler) = 0;
    virtual void removeNegativeButtonHandler(HandlerId id) = 0;
};

}  // namespace zarvolt::platform
