#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zarvolt::platform {

// A modal question to the user. The last button is the one Escape or closing the box presses.
struct MessageBoxRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// The index of the button the user pressed, or why no box could be shown (no display).
struct MessageBoxAnswer {
    std::optional<int> button;
    std::string whyNotShown;
};

// Shows a box and waits for the answer. Services take one so that tests can script the user.
using MessageBoxPresenter = std::function<MessageBoxAnswer(const MessageBoxRequest& request)>;

}  // namespace zarvolt::platform
