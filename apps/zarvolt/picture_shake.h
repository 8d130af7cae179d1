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

// Moves everything drawn from now on by `offset` device pixels, enlarged just enough that it still
// covers the whole screen (a moved picture of the screen's size would uncover a strip at the
// edge); a zero offset puts it back.
void shiftPicture(engine::RenderDevice& device, glm::ivec2 offset);

}  // namespace zarvolt::program
