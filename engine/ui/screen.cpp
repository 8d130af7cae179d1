/*
 * Finds the size of the app's screen and copies part of the finished frame into a texture. Both
 * ask UiSystem for the render device; the size has fallbacks for a run without one, the pixels
 * have none. Rectangles count rows from the bottom while pixel images store them from the top, so
 * rows are converted just before they are copied.
 */
#include "engine/ui/screen.h"

#include <algorithm>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/render/render_device.h"
#include "engine/ui/ui_system.h"
#include "platform/app_host.h"

namespace zarvolt::engine {

namespace {

// The device's output decides, then the host's screen, then the UI's reference size rounded to
// whole pixels.
glm::ivec2 sizeOf(Engine& engine) {
    if (const RenderDevice* device = engine.runState<UiSystem>().renderDevice()) {
        return device->outputSize();
    }
    if (const platform::AppHost* host = engine.services().host) {
        return host->screenSize();
    }
    return glm::ivec2(glm::round(engine.runState<UiSystem>().referenceSize()));
}

// Row `y` counted from the bottom of a picture `height` rows high, as its index from the top.
int rowFromTop(int y, int height) {
    return height - 1 - y;
}

}  // namespace

int Screen::width(Engine& engine) {
    return sizeOf(engine).x;
}

int Screen::height(Engine& engine) {
    return sizeOf(engine).y;
}

bool Screen::readPixels(Engine& engine, glm::ivec2 origin, glm::ivec2 size, Texture& texture,
                        glm::ivec2 at) {
    const RenderDevice* device = engine.runState<UiSystem>().renderDevice();
    if (device == nullptr) {
        return false;
    }
    platform::PixelImage frame = device->readPixels();
    if (frame.empty()) {
        return false;
    }
    // Done before the two paths part, so both deliver opaque pixels.
    platform::makeOpaque(frame);
    const glm::ivec2 frameSize{frame.width, frame.height};
    const bool wholeFrameOntoWholeTexture =
        origin == glm::ivec2(0) && at == glm::ivec2(0) && size == frameSize &&
        glm::ivec2(texture.width(), texture.height()) == frameSize;
    if (wholeFrameOntoWholeTexture) {
        texture.setPixels(std::move(frame));
        return true;
    }
    // Starts from the texture's present pixels, so those outside the copied part keep their
    // values.
    platform::PixelImage target = texture.pixels();
    // The part of the rectangle inside the frame and, moved to `at`, inside the texture.
    const int left = std::max({0, origin.x, origin.x - at.x});
    const int bottom = std::max({0, origin.y, origin.y - at.y});
    // Right and top are exclusive. The texture's column 0 lies at frame column origin.x - at.x, so
    // adding its width gives its right edge in frame columns.
    const int right = std::min({frame.width, origin.x + size.x, origin.x - at.x + target.width});
    const int top = std::min({frame.height, origin.y + size.y, origin.y - at.y + target.height});
    // No overlap still counts as success, since there was a frame to read.
    if (left >= right || bottom >= top) {
        return true;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * 4;
    for (int y = bottom; y < top; ++y) {
        // With origin.x -5 and at.x 2, left is 0 and lands in column 7: columns outside the frame
        // are skipped, not closed up.
        const int targetX = left - origin.x + at.x;
        const int targetY = y - origin.y + at.y;
        const std::size_t from =
            (static_cast<std::size_t>(rowFromTop(y, frame.height)) * frame.width + left) * 4;
        const std::size_t to =
            (static_cast<std::size_t>(rowFromTop(targetY, target.height)) * target.width +
             targetX) *
            4;
        std::memcpy(target.rgba.data() + to, frame.rgba.data() + from, rowBytes);
    }
    texture.setPixels(std::move(target));
    return true;
}

}  // namespace zarvolt::engine
