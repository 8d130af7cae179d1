#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

union SDL_Event;

namespace zarvolt::engine {
class Input;
}
namespace zarvolt::platform {
class DesktopAppHost;
}

namespace zarvolt::program {

class PointerRouter;
class VideoOutput;

// SDL's events, read once a frame, as the app's input: the left mouse button (pointer 0) and
// each finger on a touch screen (pointers 1, 2, ...) through the pointer router; Escape and the
// Android back key as the back key; the window's focus as the app's focus; a resize as the new
// screen size. Mouse events SDL makes up from touches are left out, since the fingers come too.
class EventPump {
public:
    EventPump(VideoOutput& video, PointerRouter& pointer, engine::Input& input,
              platform::DesktopAppHost& host);

    void poll();
    // The window was closed, or the process was asked to end (Ctrl+C).
    bool closeRequested() const { return m_closeRequested; }

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    glm::vec2 pixelOfPoint(int x, int y) const;
    int pointerOfFinger(std::int64_t finger);

    VideoOutput& m_video;
    PointerRouter& m_pointer;
    engine::Input& m_input;
    platform::DesktopAppHost& m_host;
    bool m_mouseHeld = false;
    std::map<std::int64_t, int> m_fingers;
    bool m_closeRequested = false;
};

}  // namespace zarvolt::program
