/*
 * Combines panels into one state, either by adding one panel to a state already gathered or by
 * walking from an object up through its parents.
 */
#include "engine/ui/panel.h"

#include <algorithm>
#include <cmath>

namespace zarvolt::engine {

PanelState PanelState::under(const Panel& panel) const {
    if (!panel.isActiveAndEnabled()) {
        return *this;
    }
    // The default state, alpha 1 and both flags true, is neutral, so nothing from outside remains.
    const PanelState outer = panel.ignoreParentGroups() ? PanelState{} : *this;
    return {outer.alpha * panel.alpha(), outer.interactable && panel.interactable(),
            outer.blocksPointer && panel.blocksPointer()};
}

void Panel::setAlpha(float alpha) {
    // Clamping would let NaN through, and it would then spoil each product it enters.
    m_alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

PanelState Panel::stateOf(const Object& object) {
    // From the object outwards, so a panel that ignores the groups above it ends the walk.
    PanelState state;
    for (const Object* at = &object; at != nullptr; at = at->parent()) {
        bool startsAfresh = false;
        for (const Panel* panel : at->getComponents<Panel>()) {
            if (panel->isActiveAndEnabled()) {
                state = {state.alpha * panel->alpha(), state.interactable && panel->interactable(),
                         state.blocksPointer && panel->blocksPointer()};
                startsAfresh = startsAfresh || panel->ignoreParentGroups();
            }
        }
        // Tested after the object's panels are all counted, so their component order does not
        // matter.
        if (startsAfresh) {
            break;
        }
    }
    return state;
}

}  // namespace zarvolt::engine
