#pragma once

struct _SDL_GameController;

namespace zarvolt::platform {

class Log;

// Rumbles the first game controller attached, if there is one. SDL's controller subsystem starts
// on the first rumble, so a run that never vibrates never touches it; with no controller (or no
// subsystem) a rumble does nothing and says nothing.
class GamepadRumble {
public:
    explicit GamepadRumble(Log& log) : m_log(log) {}
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    void rumble(int milliseconds);

private:
    bool startSubsystem();
    _SDL_GameController* attachedController();

    Log& m_log;
    bool m_started = false;
    bool m_unavailable = false;
    _SDL_GameController* m_controller = nullptr;
};

}  // namespace zarvolt::platform
