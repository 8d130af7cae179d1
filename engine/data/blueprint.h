#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/data/build_scope.h"

namespace zarvolt::engine {

class Component;
class ComponentType;

struct ComponentPlan {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<Assign<Component>> fields;
};

struct ObjectPlan {
    std::string name;
    bool active = true;
    std::int32_t parent = -1;  // index in the blueprint; -1 for a root
    // Index of the first object of the file this object was written in: its references count
    // from there.
    std::size_t fileStart = 0;
    bool hasRect = false;
    std::vector<Assign<RectTransform>> rect;
    std::vector<Assign<Transform>> transform;
    std::vector<ComponentPlan> components;
};

// A scene or template file parsed and checked against the field registry, with every reference,
// resource and template resolved, so that building it cannot fail. Objects are in file order,
// depth first (a parent before its children), templates instanced in the file included.
struct Blueprint {
    std::vector<ObjectPlan> objects;

    // A copy of a template's objects under `parent` (-1: as a root); the index of its root.
    std::size_t appendInstance(const Blueprint& instance, std::int32_t parent);
};

}  // namespace zarvolt::engine
