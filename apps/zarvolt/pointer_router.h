#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "apps/zarvolt/screen_mapping.h"

namespace zarvolt::engine {
class Input;
}

namespace zarvolt::program {

class StandIns;
class ShareSheetOverlay;

// Where a pointer's press, move and release go, from the window (mouse, touch) or from a script:
// the share sheet comes first while it is shown, then the stand-ins drawn over the app, and what
// they do not take reaches the engine's input as canvas points. A pointer whose press the stand-ins
// took keeps going to them until it is released, so the app never sees a release without its press.
class PointerRouter {
public:
    PointerRouter(engine::Input& input, StandIns& standIns, ShareSheetOverlay& shareSheet,
                  std::function<ScreenMapping()> mapping);

    // Positions are device pixels from the top-left corner.
    void press(int pointerId, glm::vec2 pixel);
    void move(int pointerId, glm::vec2 pixel);
    void release(int pointerId, glm::vec2 pixel);
    // True when the share sheet took the back key (it closes), so the app must not get it.
    bool backKeyTakenByOverlay();

private:
    bool takenByStandIns(int pointerId) const;
    glm::vec2 canvasPoint(glm::vec2 pixel) const { return m_mapping().fit.screenToCanvas(pixel); }

    engine::Input& m_input;
    StandIns& m_standIns;
    ShareSheetOverlay& m_shareSheet;
    std::function<ScreenMapping()> m_mapping;
    std::vector<int> m_standInPointers;
};

}  // namespace zarvolt::program
