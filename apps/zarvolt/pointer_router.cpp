/*
 * Routes each pointer by the list of ids whose press an overlay took: press() adds an id, move()
 * looks it up, and release() looks it up and removes it. The mapping is asked for at every event
 * that needs one, so a point is converted with the fit of that moment.
 */
#include "apps/zarvolt/pointer_router.h"

#include <algorithm>
#include <utility>

#include "apps/zarvolt/share_sheet_overlay.h"
#include "apps/zarvolt/stand_ins.h"
#include "engine/core/input.h"

namespace zarvolt::program {

using Kind = engine::PointerEvent::Kind;

PointerRouter::PointerRouter(engine::Input& input, StandIns& standIns,
                             ShareSheetOverlay& shareSheet, std::function<ScreenMapping()> mapping)
    : m_input(input),
      m_standIns(standIns),
      m_shareSheet(shareSheet),
      m_mapping(std::move(mapping)) {}

void PointerRouter::press(int pointerId, glm::vec2 pixel) {
    const ScreenMapping mapping = m_mapping();
    if (m_shareSheet.press(pixel, mapping.screen, mapping.fit.scale()) ||
        m_standIns.press(pixel, mapping.screen, mapping.fit.scale())) {
        m_standInPointers.push_back(pointerId);
        return;
    }
    m_input.feedPointer({Kind::Press, mapping.fit.screenToCanvas(pixel), pointerId});
}

void PointerRouter::move(int pointerId, glm::vec2 pixel) {
    if (!takenByStandIns(pointerId)) {
        m_input.feedPointer({Kind::Move, canvasPoint(pixel), pointerId});
    }
}

void PointerRouter::release(int pointerId, glm::vec2 pixel) {
    if (takenByStandIns(pointerId)) {
        // Removes every entry of this id, so one release also clears an id pressed twice, and its
        // next press is decided afresh.
        std::erase(m_standInPointers, pointerId);
        return;
    }
    m_input.feedPointer({Kind::Release, canvasPoint(pixel), pointerId});
}

bool PointerRouter::backKeyTakenByOverlay() {
    return m_shareSheet.backKey();
}

bool PointerRouter::takenByStandIns(int pointerId) const {
    return std::ranges::find(m_standInPointers, pointerId) != m_standInPointers.end();
}

}  // namespace zarvolt::program
