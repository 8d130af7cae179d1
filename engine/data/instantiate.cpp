/*
 * Makes live objects from a template in a fixed order: build the tree, place its first root, then
 * activate the roots. Both public forms share this path and differ only in the placing step.
 */
#include "engine/data/instantiate.h"

#include "engine/core/engine.h"
#include "engine/data/blueprint_builder.h"
#include "platform/log.h"

namespace zarvolt::engine {
namespace {

template <class Place>
Object* instanceOf(Engine& engine, const Template& prefab, Object* parent, const Place& place) {
    // Holding the shared pointer keeps the blueprint alive until activation is done, whatever
    // happens to the template meanwhile.
    const std::shared_ptr<const Blueprint> blueprint = prefab.blueprint();
    if (!blueprint) {
        engine.log().error("instantiate: the template " + prefab.name() +
                           (prefab.empty() ? " was not set" : " is not loaded"));
        return nullptr;
    }
    // A parent that is in no scene falls back to the active scene, as a null parent does.
    Scene& scene = parent && parent->scene() ? *parent->scene() : engine.scenes().activeScene();
    const std::vector<Object*> roots = buildObjects(*blueprint, scene, parent);
    place(*roots.front());
    activateRoots(*blueprint, roots);
    return roots.front();
}

}  // namespace

Object* instantiate(Engine& engine, const Template& prefab, Object* parent) {
    return instanceOf(engine, prefab, parent, [](Object&) {});
}

Object* instantiate(Engine& engine, const Template& prefab, Object* parent,
                    const glm::vec3& position, const glm::quat& rotation) {
    return instanceOf(engine, prefab, parent, [&](Object& root) {
        // The root already hangs under its parent here, so the world position is set against the
        // final parent.
        root.transform().setPosition(position);
        root.transform().setRotation(rotation);
    });
}

}  // namespace zarvolt::engine
