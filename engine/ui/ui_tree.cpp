/*
 * Flattens the object trees of the canvases into one list that drawing and pointer hits share.
 * gather() empties the list, picks and sorts the root canvases, then lays out each one and has
 * visit() walk down its objects. Panel state travels by value, so a panel reaches its own subtree
 * and not its siblings. The list holds plain pointers, so it must be gathered again once objects
 * change.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite_renderer.h"

namespace zarvolt::engine {
namespace {

bool isUnderAnotherCanvas(const Canvas& canvas) {
    for (const Object* at = canvas.object().parent(); at != nullptr; at = at->parent()) {
        const Canvas* outer = at->getComponent<Canvas>();
        // A disabled outer canvas does not count, so the inner one is then gathered as a root.
        if (outer != nullptr && outer->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

template <class T>
T* enabledAs(Component& component) {
    T* match = dynamic_cast<T*>(&component);
    return match != nullptr && component.isActiveAndEnabled() ? match : nullptr;
}

}  // namespace

void UiTree::gather(Engine& engine, glm::vec2 canvasSize) {
    m_elements.clear();
    std::vector<Canvas*> canvases = engine.findComponents<Canvas>();
    // The walk from an outer canvas reaches the nested ones, so keeping them here would list their
    // elements twice.
    std::erase_if(canvases, [](const Canvas* canvas) {
        return !canvas->isActiveAndEnabled() || isUnderAnotherCanvas(*canvas);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* canvas : canvases) {
        canvas->layOut(canvasSize);
        visit(canvas->object(), {});
    }
}

void UiTree::visit(Object& object, PanelState panels) {
    const std::size_t count = object.componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        // Panels get a pass of their own, so one also covers graphics listed before it on the same
        // object.
        if (const Panel* panel = enabledAs<Panel>(object.component(i))) {
            panels = panels.under(*panel);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (AspectRatioFitter* fitter = enabledAs<AspectRatioFitter>(object.component(i))) {
            fitter->apply();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = object.component(i);
        UiElement element{enabledAs<Graphic>(component), enabledAs<SpriteRenderer>(component),
                          enabledAs<ParticleSystem>(component), panels};
        if (element.graphic || element.renderer || element.particles) {
            m_elements.push_back(element);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Object& child = object.child(i);
        // The walk comes down through active parents, so the object's own flag is enough.
        if (child.activeSelf()) {
            visit(child, panels);
        }
    }
}

}  // namespace zarvolt::engine
