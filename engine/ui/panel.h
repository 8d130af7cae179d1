#pragma once

#include "engine/core/component.h"
#include "engine/data/component_fields.h"

namespace zarvolt::engine {

class Panel;

// What the panels over an element make of it: their alphas multiplied, their flags ANDed.
struct PanelState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;

    PanelState under(const Panel& panel) const;
    bool operator==(const PanelState&) const = default;
};

// A group of UI elements seen and used as one: the alpha every element in it is drawn with, whether
// its controls take the pointer (interactable), and whether its elements are hit at all
// (blocksPointer: when false the pointer passes through to what lies beneath). Nested panels
// multiply their alphas and AND their flags; a disabled panel counts for nothing. The alpha does
// not change what is hit: an invisible panel that blocks the pointer still takes it. Tweens fade it
// through alpha() and setAlpha(). A panel that ignores the groups above it starts afresh: what lies
// in it keeps its own look while an outer panel hides the rest (a camera picture and a weapon
// stay in a screenshot taken with the screen's controls hidden).
class Panel : public Component {
public:
    float alpha() const { return m_alpha; }
    // Held to 0..1.
    void setAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }
    bool blocksPointer() const { return m_blocksPointer; }
    void setBlocksPointer(bool blocks) { m_blocksPointer = blocks; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // The panels over an object (its own included), up to its root.
    static PanelState stateOf(const Object& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksPointer = true;
    bool m_ignoreParentGroups = false;
};

void declareFields(ComponentFields<Panel>& fields);

}  // namespace zarvolt::engine
