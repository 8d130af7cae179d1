/*
 * Finds components by their registered type, either across the loaded scenes or on one object.
 * theLiveComponent walks each scene from its roots with collect(), which sorts the matches into
 * enabled and idle ones, and accepts the list that counts only if it holds exactly one; otherwise
 * it returns a text saying what was found. componentOn looks at a single object, without its
 * children, and takes the first fit.
 */
#include "apps/zarvolt/live_component.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/data/field_registry.h"

namespace zarvolt::program {
namespace {

struct Matches {
    std::vector<engine::Component*> enabled;
    std::vector<engine::Component*> idle;
};

void collect(const engine::Object& object, const engine::ComponentType& type,
             const engine::FieldRegistry& registry, Matches& matches) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        engine::Component& component = object.component(i);
        // Types are compared by address, so a component of a derived type does not match here,
        // while componentOn accepts it through isA.
        if (component.alive() && registry.typeOf(component) == &type) {
            (component.isActiveAndEnabled() ? matches.enabled : matches.idle).push_back(&component);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        collect(object.child(i), type, registry, matches);
    }
}

}  // namespace

std::variant<engine::Component*, std::string> theLiveComponent(
    engine::Engine& engine, const engine::FieldRegistry& registry, std::string_view typeName) {
    const engine::ComponentType* type = registry.find(typeName);
    if (type == nullptr) {
        return "no component type " + std::string(typeName);
    }
    Matches matches;
    engine.scenes().forEachLoadedScene([&](const engine::Scene& scene) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            collect(scene.root(i), *type, registry, matches);
        }
    });
    // One enabled and three idle matches give the enabled one; no enabled and two idle give an
    // error that counts 2.
    const std::vector<engine::Component*>& winners =
        matches.enabled.empty() ? matches.idle : matches.enabled;
    if (winners.size() == 1) {
        return winners.front();
    }
    if (winners.empty()) {
        return "no live " + std::string(typeName);
    }
    return std::to_string(winners.size()) + " live " + std::string(typeName) + " components";
}

engine::Component* componentOn(const engine::Object& object, const engine::ComponentType& type,
                               const engine::FieldRegistry& registry) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        engine::Component& component = object.component(i);
        const engine::ComponentType* own = registry.typeOf(component);
        // The registry may know no type for a component, hence the null check before isA.
        if (component.alive() && own != nullptr && own->isA(type.type())) {
            return &component;
        }
    }
    return nullptr;
}

}  // namespace zarvolt::program
