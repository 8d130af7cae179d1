#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/input.h"
#include "engine/render/canvas_fit.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_tree.h"

namespace zarvolt::engine {

class Engine;
class Object;
class RenderDevice;

// The UI of one engine run, made when the first canvas is created (or when the program asks for
// it). In each frame's input pass it dispatches the frame's pointer events, whose positions are
// canvas points (the program maps window points to them through canvasFit()), and lets go of every
// held element when the focus goes; in the draw pass it
// lays the canvases out and draws them to the render device, when one is set.
class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    glm::vec2 referenceSize() const { return m_referenceSize; }
    // For tests that draw small frames; the app's canvas is 1280 x 720.
    void setReferenceSize(glm::vec2 size);

    // The device must outlive the run or be unset first; null stops drawing.
    void setRenderDevice(RenderDevice* device) { m_device = device; }
    RenderDevice* renderDevice() const { return m_device; }
    // The canvas fitted into the device's output (into a screen of the reference size without a
    // device).
    CanvasFit canvasFit() const;
    // The canvas the UI is laid out on: the reference height, the shape of the device's output.
    glm::vec2 canvasSize() const { return canvasFit().canvasSize(); }

    void dispatch(const PointerEvent& event);
    // The object a press at this canvas point would reach; null when nothing would hear it.
    Object* pointerTargetAt(glm::vec2 point);
    // Lays out, then draws when there is a device.
    void draw();

private:
    Engine& m_engine;
    glm::vec2 m_referenceSize = kReferenceCanvasSize;
    RenderDevice* m_device = nullptr;
    UiTree m_tree;
    PointerDispatcher m_dispatcher;
    UiRenderer m_renderer;
};

}  // namespace zarvolt::engine
