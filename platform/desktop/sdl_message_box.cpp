/*
 * Translates a MessageBoxRequest into SDL's structures, whose text pointers borrow from the
 * request for the length of the blocking call.
 */
#include "platform/desktop/sdl_message_box.h"

#include <SDL.h>

#include <cassert>

namespace zarvolt::platform {

MessageBoxAnswer showSdlMessageBox(const MessageBoxRequest& request) {
    assert(!request.buttons.empty() && "a message box needs a button");
    // The assert is gone under NDEBUG; this check then keeps back() and front() off an empty list.
    if (request.buttons.empty()) {
        return {std::nullopt, "a message box needs a button"};
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const std::string& caption : request.buttons) {
        // The id is the button's index, so SDL's result is the answer: for "Yes", "No" Return
        // gives 0 and Escape gives 1.
        const int id = static_cast<int>(buttons.size());
        buttons.push_back({0, id, caption.c_str()});
    }
    // Flags are added with |= because a lone button is both last and first and needs both.
    buttons.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;

    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 nullptr,
                                 request.title.c_str(),
                                 request.message.c_str(),
                                 static_cast<int>(buttons.size()),
                                 buttons.data(),
                                 nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        return {std::nullopt, SDL_GetError()};
    }
    // Closing the box's window presses no button; it counts as the Escape button.
    return {pressed < 0 ? buttons.back().buttonid : pressed, {}};
}

}  // namespace zarvolt::platform
