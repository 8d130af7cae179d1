#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace zarvolt::engine {
class RenderDevice;
}

namespace zarvolt::program {

// Vibration as a computer shows it: while the haptics' shake lasts, the app's picture is drawn a
// few pixels off its place, a different way each frame. The offset depends on the frame count
// only, so headless frames stay the same from run to run.
glm::ivec2 shakeOffset(double shakeSecondsLeft, std::int64_t frame, float scale);

// Moves everything drawn from now on by `offset` device pixels; a zero offset puts it back.
// Clearing the frame is not moved, so the strip the picture leaves is the clear colour.
void shiftPicture(engine::RenderDevice& device, glm::ivec2 offset);

}  // namespace zarvolt::program
