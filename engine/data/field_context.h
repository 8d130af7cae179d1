#pragma once

#include <cstdint>
#include <string_view>
#include <typeindex>
#include <unordered_map>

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

    // An object's place under its parent: the parent's slot plus one (0 for the scene root) and
    // its name, which points into the tree.
    struct Place {
        std::uint32_t parent;
        std::string_view name;
        bool operator==(const Place&) const = default;
    };
    struct PlaceHash {
        std::size_t operator()(const Place& place) const;
    };

    Sources m_sources;
    const Blueprint& m_tree;
    // Every object by its place, the first of a name at each level kept, so a reference costs
    // the same among ten siblings as among a hundred thousand.
    std::unordered_map<Place, std::uint32_t, PlaceHash> m_byPlace;
};

}  // namespace zarvolt::engine
