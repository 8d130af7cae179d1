#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/render/render_device.h"
#include "engine/ui/ui_fonts.h"
#include "platform/contract.h"

namespace zarvolt::engine {

UiSystem::UiSystem(Engine& engine) : m_engine(engine) {
    engine.addStageHook(FrameStage::DispatchInput, [this] {
        const Input& input = m_engine.input();
        for (const PointerEvent& event : input.pointerEvents()) {
            dispatch(event);
        }
        // A window without focus hears no releases: a button held as it went would stay held.
        if (input.focusLost()) {
            m_dispatcher.letGoOfAll();
        }
    });
    engine.addStageHook(FrameStage::Draw, [this] { draw(); });
}

void UiSystem::setReferenceSize(glm::vec2 size) {
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        platform::contractFailed(&m_engine.log(), "UiSystem: the canvas needs a positive size");
        return;
    }
    m_referenceSize = size;
}

CanvasFit UiSystem::canvasFit() const {
    const glm::ivec2 screen =
        m_device != nullptr ? m_device->outputSize() : glm::ivec2(glm::round(m_referenceSize));
    return CanvasFit(m_referenceSize, screen);
}

void UiSystem::dispatch(const PointerEvent& event) {
    // Gathered for each event: the one before may have changed what is shown.
    m_tree.gather(m_engine, canvasSize());
    m_dispatcher.dispatch(event, m_tree);
}

Object* UiSystem::pointerTargetAt(glm::vec2 point) {
    m_tree.gather(m_engine, canvasSize());
    return PointerDispatcher::targetAt(point, m_tree);
}

void UiSystem::draw() {
    // Laid out even with nothing to draw to, so rectangles read in the next frame are current.
    m_tree.gather(m_engine, canvasSize());
    if (m_device != nullptr) {
        m_renderer.draw(*m_device, canvasFit(), m_tree, m_engine.runState<UiFonts>());
    }
}

}  // namespace zarvolt::engine
