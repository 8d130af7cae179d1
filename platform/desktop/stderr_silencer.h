#pragma once

namespace zarvolt::platform {

// While it lives, whatever the process writes to stderr goes nowhere. Libraries that SDL loads
// while it probes its drivers (ALSA, Wayland) print their own complaints there when a device or
// a display is missing; the program says what happened in one line of its own instead, from
// SDL_GetError(), once the silencer is gone. Nothing else should write meanwhile: hold one only
// around the call that probes.
class StderrSilencer {
public:
    StderrSilencer();
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer&) = delete;
    StderrSilencer& operator=(const StderrSilencer&) = delete;

private:
    int m_saved = -1;
};

}  // namespace zarvolt::platform
