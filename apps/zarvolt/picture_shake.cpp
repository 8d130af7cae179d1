#include "apps/zarvolt/picture_shake.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>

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
        device.setView(std::nullopt, 1.0f);
        return;
    }
    // SDL draws a point p at (viewport + p) x scale. The picture grows about the screen's centre
    // by the share of the screen the offset takes on each side, and a pixel more for rounding.
    const glm::vec2 size(device.outputSize());
    const glm::vec2 moved = glm::abs(glm::vec2(offset)) + 1.0f;
    const float scale = 1.0f + 2.0f * std::max(moved.x / size.x, moved.y / size.y);
    const glm::vec2 origin = (glm::vec2(offset) + size / 2.0f * (1.0f - scale)) / scale;
    device.setView(engine::PixelRect{static_cast<int>(std::floor(origin.x)),
                                     static_cast<int>(std::floor(origin.y)),
                                     static_cast<int>(std::ceil(size.x)) + 2,
                                     static_cast<int>(std::ceil(size.y)) + 2},
                   scale);
}

}  // namespace zarvolt::program
