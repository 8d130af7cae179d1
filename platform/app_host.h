#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/handler_list.h"

namespace zarvolt::platform {

// The app's place in the host system: its lifetime, its screen, its data folder and its focus.
class AppHost {
public:
    virtual ~AppHost() = default;

    // Asks the host to end the app; the engine finishes the current frame first.
    virtual void quit() = 0;
    virtual glm::ivec2 screenSize() const = 0;
    // The folder whose files survive restarts; a path without a trailing "/".
    virtual std::string persistentDataPath() const = 0;
    // The screen never dims or sleeps for the rest of the run.
    virtual void keepScreenAwake() = 0;

    // Called with true when the app gains the focus and false when it loses it, on the main thread.
    virtual HandlerId addFocusHandler(std::function<void(bool hasFocus)> handler) = 0;
    virtual void removeFocusHandler(HandlerId id) = 0;
};

}  // namespace zarvolt::platform
