#include "engine/ui/panel.h"

#include <algorithm>

namespace zarvolt::engine {

PanelState PanelState::under(const Panel& panel) const {
    if (!panel.isActiveAndEnabled()) {
        return *this;
    }
    return {alpha * std::clamp(panel.alpha, 0.0f, 1.0f), interactable && panel.interactable,
            blocksPointer && panel.blocksPointer};
}

PanelState Panel::stateOf(const Object& object) {
    PanelState state;
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        for (const Panel* panel : at->getComponents<Panel>()) {
            state = state.under(*panel);
        }
    }
    return state;
}

}  // namespace zarvolt::engine
