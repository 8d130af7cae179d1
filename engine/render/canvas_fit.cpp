/*
 * Works out in the constructor a canvas size, a uniform scale and a whole-pixel viewport, which
 * the other methods only read. Points map both ways with the per-axis ratios of the rounded
 * viewport, not with the uniform scale, so the two directions undo each other. Each mapping also
 * flips y.
 */
#include "engine/render/canvas_fit.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/common.hpp>

namespace zarvolt::engine {

namespace {

// A reference already narrower than the narrowest shape is its own narrowest.
glm::vec2 canvasSizeFor(glm::vec2 reference, glm::vec2 screen) {
    // A screen without area has no shape to take, and its zero height must not become a divisor.
    if (screen.x <= 0 || screen.y <= 0) {
        return reference;
    }
    const float narrowest = std::min(kNarrowestCanvasAspect, reference.x / reference.y);
    // Multiplied before dividing, so that a whole number of units comes out whole.
    return {std::max(reference.y * screen.x / screen.y, reference.y * narrowest), reference.y};
}

}  // namespace

CanvasFit::CanvasFit(glm::vec2 referenceSize, glm::ivec2 screenSize)
    : m_screenSize(glm::max(screenSize, glm::ivec2(0))) {
    assert(referenceSize.x > 0 && referenceSize.y > 0 && "the canvas needs a positive size");
    // Where asserts are compiled out, a bad size falls back to the default reference.
    if (referenceSize.x <= 0 || referenceSize.y <= 0) {
        referenceSize = kReferenceCanvasSize;
    }
    m_canvasSize = canvasSizeFor(referenceSize, m_screenSize);
    // A 1000x1000 screen with the 1280x720 reference gets a 960x720 canvas. Width is the tighter
    // fit, so the scale is 1000/960 and the viewport 1000x750 at y 125.
    m_scale = std::min(m_screenSize.x / m_canvasSize.x, m_screenSize.y / m_canvasSize.y);
    const float width = std::round(m_canvasSize.x * m_scale);
    const float height = std::round(m_canvasSize.y * m_scale);
    m_viewport = {std::floor((m_screenSize.x - width) / 2),
                  std::floor((m_screenSize.y - height) / 2), width, height};
    m_pixelsPerUnit = {width / m_canvasSize.x, height / m_canvasSize.y};
}

std::vector<RectF> CanvasFit::bars() const {
    const RectF& v = m_viewport;
    std::vector<RectF> bars;
    if (v.width < m_screenSize.x) {
        bars.push_back({0, 0, v.x, m_screenSize.y});
        bars.push_back({v.xMax(), 0, m_screenSize.x - v.xMax(), m_screenSize.y});
    } else if (v.height < m_screenSize.y) {
        bars.push_back({0, 0, m_screenSize.x, v.y});
        bars.push_back({0, v.yMax(), m_screenSize.x, m_screenSize.y - v.yMax()});
    }
    // With a single spare pixel, floor puts the viewport at 0 and the first bar comes out empty.
    std::erase_if(bars, [](const RectF& bar) { return bar.empty(); });
    return bars;
}

glm::vec2 CanvasFit::screenToCanvas(glm::vec2 screen) const {
    // An empty viewport can leave a zero ratio to divide by.
    if (m_viewport.empty()) {
        return {0.0f, 0.0f};
    }
    return {(screen.x - m_viewport.x) / m_pixelsPerUnit.x,
            m_canvasSize.y - (screen.y - m_viewport.y) / m_pixelsPerUnit.y};
}

glm::vec2 CanvasFit::canvasToScreen(glm::vec2 canvas) const {
    return {m_viewport.x + canvas.x * m_pixelsPerUnit.x,
            m_viewport.y + (m_canvasSize.y - canvas.y) * m_pixelsPerUnit.y};
}

RectF CanvasFit::canvasToScreen(const RectF& canvas) const {
    // The canvas rectangle's top edge is its yMax, which becomes the smaller y on screen.
    const glm::vec2 topLeft = canvasToScreen(glm::vec2{canvas.x, canvas.yMax()});
    return {topLeft.x, topLeft.y, canvas.width * m_pixelsPerUnit.x,
            canvas.height * m_pixelsPerUnit.y};
}

}  // namespace zarvolt::engine
