#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/panel.h"

namespace zarvolt::engine {

class Component;
class Engine;
class Graphic;
class Object;
class ParticleSystem;
class SpriteRenderer;

// One thing the UI draws, in order, with the panels over it: a graphic (which the pointer can
// hit), a sprite renderer or a particle system.
struct UiElement {
    Graphic* graphic = nullptr;
    SpriteRenderer* renderer = nullptr;
    ParticleSystem* particles = nullptr;
    PanelState panels;
};

// What is drawn of every active root canvas, in draw order: canvases by sorting order and then
// scene order, within a canvas parents before children and siblings in order, an object's
// components in their order. Gathering them also lays out the canvases and applies the
// aspect-ratio fitters, parents first, so what is drawn and hit is the current layout. Inactive
// objects and disabled components are left out; elements under a panel at alpha 0 are kept, since
// they still take the pointer.
class UiTree {
public:
    void gather(Engine& engine, glm::vec2 canvasSize);
    std::span<const UiElement> elements() const { return m_elements; }

private:
    void visit(Object& object, PanelState panels);

    std::vector<UiElement> m_elements;
};

}  // namespace zarvolt::engine
