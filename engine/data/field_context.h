#pragma once

#include <cstdint>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/build_scope.h"
#include "engine/result.h"

namespace zarvolt::engine {

struct Blueprint;
class ComponentType;
class FieldRegistry;
class Resources;
class Templates;

// What a field's value may need while its file is parsed: the file's object tree, to resolve a
// reference to a place in it, and the registry, resources and templates of the run.
class FieldContext {
public:
    struct Sources {
        FieldRegistry& registry;
        Resources& resources;
        Templates& templates;
    };

    // `tree` holds every object of the file, templates instanced in it included.
    FieldContext(const Sources& sources, const Blueprint& tree);

    FieldRegistry& registry() const { return m_sources.registry; }
    Resources& resources() const { return m_sources.resources; }
    Templates& templates() const { return m_sources.templates; }

    // "/Canvas/Game/Ammo": the first object of that name at each level.
    Result<ObjectSlot> resolveObject(std::string_view path) const;

    struct ResolvedComponent {
        ComponentSlot slot;
        const ComponentType* type = nullptr;
    };
    // "/Canvas/Game/Ammo#Text", or without "#Type" the first component there that is a `wanted`.
    // A component of type Component is wanted by every reference.
    Result<ResolvedComponent> resolveComponent(std::string_view reference,
                                               std::type_index wanted) const;

private:
    std::string wantedName(std::type_index wanted) const;

    Sources m_sources;
    const Blueprint& m_tree;
    std::vector<std::uint32_t> m_roots;
    std::vector<std::vector<std::uint32_t>> m_children;
};

}  // namespace zarvolt::engine
