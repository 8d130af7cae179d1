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

// Where a window of the size asked for goes on the first display (the one a centred window opens
// on): fitted into its usable area (without panels and docks) less the window's frame, and
// centred there. Nothing when SDL cannot tell the area.
std::optional<WindowPlacement> placementOnTheDisplay(WindowSize wanted, WindowFrame frame) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return std::nullopt;
    }
    return placeOnDisplay(wanted, {usable.x, usable.y, usable.w, usable.h}, frame);
}

// A window too big for the display opens shrunk and centred where it fits. It is made at that
// place and size rather than moved there: X11 without a window manager keeps a new window where
// it was made, with the top of a portrait window above the display.
SDL_Window* createWindowOnTheDisplay(WindowSize wanted) {
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    WindowSize size = wanted;
    if (const auto placed = placementOnTheDisplay(wanted, {}); placed && placed->size != wanted) {
        x = placed->x;
        y = placed->y;
        size = placed->size;
    }
    return SDL_CreateWindow("Zarvolt", x, y, size.width, size.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// The window manager's frame is known only once the window is shown: a window that no longer
// fits with it is shrunk again, and the size it opened at is said when it is not the one asked.
void keepOnTheDisplay(SDL_Window* window, WindowSize wanted, platform::Log& log) {
    WindowFrame frame;
    SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right);
    WindowSize opened;
    SDL_GetWindowSize(window, &opened.width, &opened.height);
    if (const auto placed = placementOnTheDisplay(wanted, frame);
        placed && placed->size != opened) {
        SDL_SetWindowSize(window, placed->size.width, placed->size.height);
        SDL_SetWindowPosition(window, placed->x, placed->y);
        opened = placed->size;
    }
    if (opened != wanted) {
        log.info("Window: " + std::to_string(wanted.width) + "x" + std::to_string(wanted.height) +
                 " does not fit the display; opened at " + std::to_string(opened.width) + "x" +
                 std::to_string(opened.height));
    }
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
    m_window = createWindowOnTheDisplay(size);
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
