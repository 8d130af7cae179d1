#include "platform/desktop/gamepad_rumble.h"

#include <SDL.h>

#include <string>

#include "platform/log.h"

namespace zarvolt::platform {

namespace {

// Both motors at three quarters: a shot should be felt, not rattle the controller off the desk.
constexpr Uint16 motorStrength = 0xC000;

}  // namespace

GamepadRumble::~GamepadRumble() {
    if (m_controller != nullptr) {
        SDL_GameControllerClose(m_controller);
    }
    if (m_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void GamepadRumble::rumble(int milliseconds) {
    if (milliseconds <= 0 || !startSubsystem()) {
        return;
    }
    if (SDL_GameController* controller = attachedController()) {
        SDL_GameControllerRumble(controller, motorStrength, motorStrength,
                                 static_cast<Uint32>(milliseconds));
    }
}

bool GamepadRumble::startSubsystem() {
    if (!m_started && !m_unavailable) {
        m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        m_unavailable = !m_started;
    }
    return m_started;
}

// A controller may be plugged in or pulled out at any time; the program's event pump keeps SDL's
// device list current.
SDL_GameController* GamepadRumble::attachedController() {
    if (m_controller != nullptr && !SDL_GameControllerGetAttached(m_controller)) {
        SDL_GameControllerClose(m_controller);
        m_controller = nullptr;
    }
    for (int index = 0; m_controller == nullptr && index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index)) {
            m_controller = SDL_GameControllerOpen(index);
            if (m_controller != nullptr) {
                const char* name = SDL_GameControllerName(m_controller);
                m_log.info("Haptics: rumbling the game controller " +
                           std::string(name != nullptr ? name : "without a name"));
            }
        }
    }
    return m_controller;
}

}  // namespace zarvolt::platform
