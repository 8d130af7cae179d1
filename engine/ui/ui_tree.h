#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/panel.h"

namespace zarvolt::engine {

class Engine;
class Graphic;
class Object;

// One graphic in the order the UI draws: with the panels over it.
struct UiElement {
    Graphic* graphic = nullptr;
    PanelState panels;
};

// The enabled graphics of every active root canvas, in draw order: canvases by sorting order and
// then scene order, within a canvas parents before children and siblings in order. Gathering them
// also lays out the canvases and applies the aspect-ratio fitters, parents first, so what is drawn
// and hit is the current layout. Inactive objects and disabled graphics are left out; elements
// under a panel at alpha 0 are kept, since they still take the pointer.
class UiTree {
public:
    void gather(Engine& engine, glm::vec2 referenceSize);
    std::span<const UiElement> elements() const { return m_elements; }

private:
    void visit(Object& object, PanelState panels);

    std::vector<UiElement> m_elements;
};

}  // namespace zarvolt::engine
