/*
 * Empties SDL's event queue on each poll() and turns what it finds into calls on the pointer
 * router, the back key's router and the app host, or into flags the caller reads afterwards.
 * handle() sorts the events by type, and mouse and finger positions are both converted to pixels
 * before they are passed on. The held mouse button and the map from fingers to pointer numbers tie
 * a press to its later moves and its release.
 */
#include "apps/zarvolt/event_pump.h"

#include <SDL.h>

#include <algorithm>

#include "apps/zarvolt/back_key_router.h"
#include "apps/zarvolt/pointer_router.h"
#include "apps/zarvolt/video_output.h"
#include "platform/desktop/desktop_app_host.h"

namespace zarvolt::program {
namespace {

// Finger numbers start one above this, so a finger never shares the mouse's pointer.
constexpr int kMousePointer = 0;

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

}  // namespace

EventPump::EventPump(VideoOutput& video, PointerRouter& pointer, BackKeyRouter& backKey,
                     platform::DesktopAppHost& host)
    : m_video(video), m_pointer(pointer), m_backKey(backKey), m_host(host) {}

void EventPump::poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
}

void EventPump::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            m_closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            handleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            handleFinger(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event);
            break;
        default:
            break;
    }
}

void EventPump::handleWindow(const SDL_Event& event) {
    if (event.window.windowID != m_video.windowId()) {
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_host.setFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_host.setFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event carries the size in window points; the device is asked instead, since
            // pixels can differ from points on a high-density display.
            m_host.setScreenSize(m_video.device().outputSize());
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_closeRequested = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_exposed = true;
            break;
        default:
            break;
    }
}

void EventPump::handleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // Motion without the left button held is plain hovering and is not passed on.
        if (m_mouseHeld && event.motion.which != SDL_TOUCH_MOUSEID) {
            m_pointer.move(kMousePointer, pixelOfPoint(event.motion.x, event.motion.y));
        }
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    // Other buttons leave m_mouseHeld alone, so a right click during a left drag does not end it.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const glm::vec2 pixel = pixelOfPoint(button.x, button.y);
    m_mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
    if (m_mouseHeld) {
        m_pointer.press(kMousePointer, pixel);
    } else {
        m_pointer.release(kMousePointer, pixel);
    }
}

void EventPump::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    const FingerKey key{finger.touchId, finger.fingerId};
    // SDL gives finger positions as fractions of the window, so 0.5 across an output 1280 wide is
    // pixel 640.
    const glm::vec2 pixel =
        glm::vec2(finger.x, finger.y) * glm::vec2(m_video.device().outputSize());
    if (event.type == SDL_FINGERDOWN) {
        m_pointer.press(newPointerFor(key), pixel);
        return;
    }
    // A finger already down when the window opened, or lifted twice, is no pointer of ours.
    const auto known = m_fingers.find(key);
    if (known == m_fingers.end()) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        m_pointer.move(known->second, pixel);
    } else {
        m_pointer.release(known->second, pixel);
        // Forgetting the finger frees its number for the next one to touch down.
        m_fingers.erase(known);
    }
}

void EventPump::handleKey(const SDL_Event& event) {
    // Auto-repeat is dropped, so a key held down counts as one press.
    if (event.key.repeat == 0 && isBackKey(event.key.keysym.sym)) {
        const bool down = event.type == SDL_KEYDOWN;
        // The overlay is asked on the press only; a release goes on to the router either way.
        if (down && m_pointer.backKeyTakenByOverlay()) {
            return;
        }
        m_backKey.key(down);
    }
}

glm::vec2 EventPump::pixelOfPoint(int x, int y) const {
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * m_video.pixelsPerPoint();
}

// Fingers get the smallest pointer number not in use, so ids stay small and are reused. A finger
// that touches down again without having been lifted starts a new press on its old pointer.
int EventPump::newPointerFor(FingerKey finger) {
    if (auto found = m_fingers.find(finger); found != m_fingers.end()) {
        return found->second;
    }
    // Searches upward from 1: with 1 and 3 in use, 1 is passed over and the new finger gets 2.
    int pointer = kMousePointer + 1;
    while (std::ranges::any_of(m_fingers,
                               [&](const auto& entry) { return entry.second == pointer; })) {
        ++pointer;
    }
    m_fingers[finger] = pointer;
    return pointer;
}

}  // namespace zarvolt::program
