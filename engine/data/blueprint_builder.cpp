/*
 * Builds a parsed blueprint into live objects in two passes. buildObjects() first makes the
 * objects and their components, recording them in a BuiltObjects in blueprint order, then runs the
 * stored assigns, so a value may refer to an object that comes later in the file. The caller gets
 * the roots, still inactive, and passes them with the same blueprint to activateRoots().
 */
#include "engine/data/blueprint_builder.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/data/component_type.h"

namespace zarvolt::engine {
namespace {

Object& makeObject(const ObjectPlan& plan, const BuiltObjects& built, Scene& scene,
                   Object* parent) {
    // A parent is an index into what has been built so far, so it must come before its children in
    // the blueprint.
    if (plan.parent >= 0) {
        Object& object =
            built.objects[static_cast<std::size_t>(plan.parent)]->createChild(plan.name);
        object.setActive(plan.active);
        return object;
    }
    Object& root = parent ? parent->createChild(plan.name) : scene.createObject(plan.name);
    root.setActive(false);
    return root;
}

}  // namespace

std::vector<Object*> buildObjects(const Blueprint& blueprint, Scene& scene, Object* parent) {
    BuiltObjects built;
    built.objects.reserve(blueprint.objects.size());
    built.firstComponent.reserve(blueprint.objects.size());
    std::vector<Object*> roots;
    for (const ObjectPlan& plan : blueprint.objects) {
        Object& object = makeObject(plan, built, scene, parent);
        built.objects.push_back(&object);
        if (plan.parent < 0) {
            roots.push_back(&object);
        }
        // Taken before this object's components are added: after two objects with 2 and 0
        // components, the third gets 2, and its component c is components[2 + c].
        built.firstComponent.push_back(built.components.size());
        for (const ComponentPlan& component : plan.components) {
            Component& made = component.type->addTo(object);
            made.setEnabled(component.enabled);
            built.components.push_back(&made);
        }
    }
    for (std::size_t i = 0; i < blueprint.objects.size(); ++i) {
        const ObjectPlan& plan = blueprint.objects[i];
        // Slots count from the first object of the file they were written in, so each plan needs a
        // scope with its own fileStart.
        const BuildScope scope(built, plan.fileStart);
        Object& object = *built.objects[i];
        if (plan.hasRect) {
            RectTransform& rect = object.addRectTransform();
            for (const Assign<RectTransform>& assign : plan.rect) {
                assign(rect, scope);
            }
        }
        for (const Assign<Transform>& assign : plan.transform) {
            assign(object.transform(), scope);
        }
        for (std::size_t c = 0; c < plan.components.size(); ++c) {
            Component& component = *built.components[built.firstComponent[i] + c];
            for (const Assign<Component>& assign : plan.components[c].fields) {
                assign(component, scope);
            }
        }
    }
    return roots;
}

void activateRoots(const Blueprint& blueprint, const std::vector<Object*>& roots) {
    std::size_t next = 0;
    for (const ObjectPlan& plan : blueprint.objects) {
        // Roots match plans by order: the n-th plan without a parent sets the n-th root.
        if (plan.parent < 0 && next < roots.size()) {
            roots[next++]->setActive(plan.active);
        }
    }
}

}  // namespace zarvolt::engine
