#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include <glm/vec2.hpp>

union SDL_Event;

namespace zarvolt::platform {
class DesktopAppHost;
}

namespace zarvolt::program {

class BackKeyRouter;
class PointerRouter;
class VideoOutput;

// SDL's events, read once a frame, as the app's input: the left mouse button (pointer 0) and
// each finger on a touch screen (pointers 1, 2, ...) through the pointer router; Escape and the
// Android back key through the back key's router; the window's focus as the app's focus; a resize
// as the new screen size. Mouse events SDL makes up from touches are left out, since the fingers
// come too, and so are touches it makes up from the mouse, since the mouse comes too. A finger is
// known by its touch device and its id there, from the moment it touches down until it is lifted.
class EventPump {
public:
    EventPump(VideoOutput& video, PointerRouter& pointer, BackKeyRouter& backKey,
              platform::DesktopAppHost& host);

    void poll();
    // The window was closed, or the process was asked to end (Ctrl+C).
    bool closeRequested() const { return m_closeRequested; }
    // Whether the window's picture was lost (uncovered, restored) since the last call, so the next
    // frame must be drawn even if it shows nothing new.
    bool takeExposed() { return std::exchange(m_exposed, false); }

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    glm::vec2 pixelOfPoint(int x, int y) const;
    using FingerKey = std::pair<std::int64_t, std::int64_t>;  // touch device, finger
    int newPointerFor(FingerKey finger);

    VideoOutput& m_video;
    PointerRouter& m_pointer;
    BackKeyRouter& m_backKey;
    platform::DesktopAppHost& m_host;
    bool m_mouseHeld = false;
    std::map<FingerKey, int> m_fingers;
    bool m_closeRequested = false;
    bool m_exposed = false;
};

}  // namespace zarvolt::program
