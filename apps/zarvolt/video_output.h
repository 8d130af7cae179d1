#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "apps/zarvolt/command_line.h"
#include "engine/render/render_device.h"

struct SDL_Window;

namespace zarvolt::platform {
class Log;
}

namespace zarvolt::program {

// Where the frames go: a window (resizable, high-DPI aware) drawn through its renderer, or in a
// headless run SDL's dummy video driver and the software renderer over a surface in memory, which
// draws the same frame the same way on every machine. Asked for a window where there is no
// display, it says so in one log line and runs headless.
class VideoOutput {
public:
    VideoOutput(bool headless, WindowSize size, platform::Log& log);
    ~VideoOutput();
    VideoOutput(const VideoOutput&) = delete;
    VideoOutput& operator=(const VideoOutput&) = delete;

    // False when not even the offscreen surface could be made (it has been logged).
    bool ok() const { return m_device != nullptr; }
    bool headless() const { return m_window == nullptr; }
    engine::RenderDevice& device() { return *m_device; }
    const engine::RenderDevice& device() const { return *m_device; }
    // The window's id in SDL's window events; 0 headless.
    std::uint32_t windowId() const;
    // Device pixels per window point, to turn mouse positions into pixels.
    glm::vec2 pixelsPerPoint() const;
    void present();

private:
    void openWindow(WindowSize size, platform::Log& log);
    void openOffscreen(WindowSize size, platform::Log& log);

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<engine::RenderDevice> m_device;
};

}  // namespace zarvolt::program
