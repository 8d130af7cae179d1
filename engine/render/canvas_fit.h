#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/rect_f.h"

namespace zarvolt::engine {

// The UI canvas's reference size; the whole UI is laid out in these units.
inline constexpr glm::vec2 kReferenceCanvasSize{1280.0f, 720.0f};
// The narrowest canvas shape. Below it (a portrait screen) the UI would no longer fit across, so
// the canvas stops narrowing and bars fill the screen above and below it.
inline constexpr float kNarrowestCanvasAspect = 4.0f / 3.0f;

// The canvas fitted onto a screen (a window's pixels) as mobile UI scalers do: it keeps the
// reference height and takes the screen's shape, so a landscape screen of any aspect is filled
// edge to edge by a uniform scale. Only a screen narrower than the narrowest canvas gets bars.
// Canvas points count from the canvas's bottom-left corner with y up; screen points from the
// screen's top-left corner with y down, as SDL reports them.
class CanvasFit {
public:
    CanvasFit(glm::vec2 referenceSize, glm::ivec2 screenSize);

    // The canvas's size in canvas units: the reference height, and the width of the screen's shape.
    glm::vec2 canvasSize() const { return m_canvasSize; }
    // Screen pixels per canvas unit, for sizes (fonts, borders).
    float scale() const { return m_scale; }
    // Where the canvas lies on the screen, in whole pixels so that bars never overlap it. Points
    // map onto exactly this rectangle, each axis stretched by under half a pixel to meet its edges.
    const RectF& viewport() const { return m_viewport; }
    // The screen outside the viewport: none, or one bar on each side.
    std::vector<RectF> bars() const;

    glm::vec2 screenToCanvas(glm::vec2 screen) const;
    glm::vec2 canvasToScreen(glm::vec2 canvas) const;
    // A canvas rectangle (x, y its bottom-left corner) as a screen rectangle (x, y its top-left).
    RectF canvasToScreen(const RectF& canvas) const;

private:
    glm::vec2 m_canvasSize;
    glm::vec2 m_screenSize;
    float m_scale = 1.0f;
    RectF m_viewport;
    glm::vec2 m_pixelsPerUnit{1.0f, 1.0f};
};

}  // namespace zarvolt::engine
