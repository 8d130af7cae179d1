#include "apps/zarvolt/picture_shake.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "engine/render/render_device.h"

namespace zarvolt::program {
namespace {

// Canvas units; a jolt that is seen but does not make the screen unreadable.
constexpr float kAmplitude = 8.0f;
constexpr std::array<glm::vec2, 4> kPattern{
    {{1.0f, 0.0f}, {-1.0f, 0.5f}, {0.5f, -1.0f}, {-0.5f, 0.5f}}};

}  // namespace

glm::ivec2 shakeOffset(double shakeSecondsLeft, std::int64_t frame, float scale) {
    if (shakeSecondsLeft <= 0.0) {
        return {0, 0};
    }
    const glm::vec2 direction = kPattern[static_cast<std::size_t>(frame) % kPattern.size()];
    const glm::vec2 offset = direction * kAmplitude * scale;
    return {static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y))};
}

void shiftPicture(engine::RenderDevice& device, glm::ivec2 offset) {
    if (offset == glm::ivec2(0, 0)) {
        SDL_RenderSetViewport(device.sdl(), nullptr);
        return;
    }
    const glm::ivec2 size = device.outputSize();
    const SDL_Rect viewport{offset.x, offset.y, size.x, size.y};
    SDL_RenderSetViewport(device.sdl(), &viewport);
}

}  // namespace zarvolt::program
