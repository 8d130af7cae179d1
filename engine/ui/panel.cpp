#include "engine/ui/panel.h"

#include <algorithm>
#include <cmath>

namespace zarvolt::engine {

PanelState PanelState::under(const Panel& panel) const {
    if (!panel.isActiveAndEnabled()) {
        return *this;
    }
    return {alpha * panel.alpha(), interactable && panel.interactable(),
            blocksPointer && panel.blocksPointer()};
}

void Panel::setAlpha(float alpha) {
    m_alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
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
