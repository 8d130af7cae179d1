#include "apps/zarvolt/video_output.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "apps/zarvolt/window_placement.h"
#include "platform/desktop/stderr_silencer.h"
#include "platform/log.h"

namespace zarvolt::program {
namespace {

// Drivers that draw nowhere a person can see.
bool isInvisibleDriver(std::string_view driver) {
    return driver == "dummy" || driver == "offscreen";
}

// Without a display server to talk to, SDL's probing only fills stderr with the libraries'
// complaints before it falls back to a driver that shows nothing. A driver chosen by name in
// SDL_VIDEODRIVER is tried all the same.
bool noDisplayServer() {
    const auto unset = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value == nullptr || *value == '\0';
    };
    return unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
}

// The room the first display leaves a window: its usable area (without panels and docks) less the
// window's frame. None when SDL cannot tell.
std::optional<WindowSize> roomForWindow(SDL_Window* window) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0) {
        return std::nullopt;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    return WindowSize{usable.w - left - right, usable.h - top - bottom};
}

// Shrinks a window that does not fit its display and centres it in the usable area.
void keepOnTheDisplay(SDL_Window* window, WindowSize wanted, platform::Log& log) {
    const std::optional<WindowSize> room = roomForWindow(window);
    if (!room) {
        return;
    }
    const WindowSize fitted = fitIntoDisplay(wanted, *room);
    if (fitted == wanted) {
        return;
    }
    SDL_SetWindowSize(window, fitted.width, fitted.height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    log.info("Window: " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height) +
             " does not fit the display; opened at " + std::to_string(fitted.width) + "x" +
             std::to_string(fitted.height));
}

}  // namespace

VideoOutput::VideoOutput(bool headless, WindowSize size, platform::Log& log) {
    if (!headless) {
        openWindow(size, log);
    }
    if (m_device == nullptr) {
        openOffscreen(size, log);
    }
}

VideoOutput::~VideoOutput() {
    m_device.reset();
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void VideoOutput::openWindow(WindowSize size, platform::Log& log) {
    const auto runHeadless = [&log](const std::string& why) {
        log.info("No display (" + why + "); running headless");
    };
    if (noDisplayServer()) {
        return runHeadless("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // A display that is not there makes the libraries SDL tries (X11, Wayland) complain on
    // stderr before SDL gives up; the headless line says it once.
    bool started = false;
    {
        platform::StderrSilencer quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        return runHeadless(SDL_GetError());
    }
    m_videoStarted = true;
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (isInvisibleDriver(driver)) {
        return runHeadless("SDL's " + driver + " video driver");
    }
    m_window =
        SDL_CreateWindow("Zarvolt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window == nullptr) {
        return runHeadless(std::string("cannot open a window: ") + SDL_GetError());
    }
    keepOnTheDisplay(m_window, size, log);
    auto device = engine::RenderDevice::createForWindow(m_window, true);
    if (!device) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return runHeadless(device.error());
    }
    m_device = std::move(*device);
}

void VideoOutput::openOffscreen(WindowSize size, platform::Log& log) {
    if (!m_videoStarted) {
        // Only the event queue is wanted from it; the frames go to the software renderer.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    auto device = engine::RenderDevice::createOffscreen(size.width, size.height);
    if (!device) {
        log.error("Video: " + device.error());
        return;
    }
    m_device = std::move(*device);
}

std::uint32_t VideoOutput::windowId() const {
    return m_window != nullptr ? SDL_GetWindowID(m_window) : 0;
}

glm::vec2 VideoOutput::pixelsPerPoint() const {
    if (m_window == nullptr) {
        return {1.0f, 1.0f};
    }
    glm::ivec2 points{0, 0};
    SDL_GetWindowSize(m_window, &points.x, &points.y);
    const glm::ivec2 pixels = m_device->outputSize();
    if (points.x <= 0 || points.y <= 0) {
        return {1.0f, 1.0f};
    }
    return glm::vec2(pixels) / glm::vec2(points);
}

void VideoOutput::present() {
    m_device->present();
}

}  // namespace zarvolt::program
