/*
 * Turns the written references of scene data into indexes into a parsed object tree. The
 * constructor files the objects under their parent and name, resolveObject follows a path through
 * that index one name at a time, and resolveComponent then chooses a component on the object it
 * reaches. The tree and the names in the index are borrowed, so the tree must outlive the context
 * and stay unchanged.
 */
#include "engine/data/field_context.h"

#include <functional>

#include "engine/data/blueprint.h"
#include "engine/data/component_type.h"
#include "engine/data/field_registry.h"

namespace zarvolt::engine {

std::size_t FieldContext::PlaceHash::operator()(const Place& place) const {
    return std::hash<std::string_view>{}(place.name) * 31 + place.parent;
}

FieldContext::FieldContext(const Sources& sources, const Blueprint& tree)
    : m_sources(sources), m_tree(tree) {
    m_byPlace.reserve(tree.objects.size());
    for (std::size_t i = 0; i < tree.objects.size(); ++i) {
        const auto& object = tree.objects[i];
        const auto parent = static_cast<std::uint32_t>(object.parent + 1);
        // try_emplace leaves an existing entry alone, so of two siblings with one name the lower
        // index stays.
        m_byPlace.try_emplace(Place{parent, object.name}, static_cast<std::uint32_t>(i));
    }
}

Result<ObjectSlot> FieldContext::resolveObject(std::string_view path) const {
    if (!path.starts_with('/') || path.size() == 1) {
        return Failure{"expected a path from the scene root such as \"/Canvas/Game\", got \"" +
                       std::string(path) + "\""};
    }
    std::uint32_t parent = 0;
    std::string_view rest = path.substr(1);
    while (true) {
        const std::size_t slash = rest.find('/');
        // On the last name `slash` is npos and substr takes all that remains. A trailing slash
        // leaves an empty name to look up.
        const auto found = m_byPlace.find(Place{parent, rest.substr(0, slash)});
        if (found == m_byPlace.end()) {
            return Failure{"no object at " + std::string(path)};
        }
        if (slash == std::string_view::npos) {
            return ObjectSlot{found->second};
        }
        // With Canvas at 0 and Game at 1, "/Canvas/Game" looks up {0, "Canvas"}, then {1, "Game"}.
        parent = found->second + 1;
        rest.remove_prefix(slash + 1);
    }
}

Result<FieldContext::ResolvedComponent> FieldContext::resolveComponent(
    std::string_view reference, std::type_index wanted) const {
    const std::size_t hash = reference.find('#');
    Result<ObjectSlot> object = resolveObject(reference.substr(0, hash));
    if (!object) {
        return Failure{object.error()};
    }
    const std::string_view objectPath = reference.substr(0, hash);
    const ComponentType* named = nullptr;
    if (hash != std::string_view::npos) {
        named = registry().find(reference.substr(hash + 1));
        if (!named) {
            return Failure{"unknown component type \"" + std::string(reference.substr(hash + 1)) +
                           "\" in " + std::string(reference)};
        }
        // Checked before the components are searched, so a type that could never fit is reported
        // as such and not as absent.
        if (!named->isA(wanted)) {
            return Failure{std::string(reference) + " names " + named->name() + ", not " +
                           wantedName(wanted)};
        }
    }
    const auto& components = m_tree.objects[object->object].components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const ComponentType* type = components[i].type;
        // A named type must match exactly: "#Text" passes over a RichText that a bare path would
        // accept for a Ref<Text>.
        if (named ? type == named : type->isA(wanted)) {
            return ResolvedComponent{{object->object, static_cast<std::uint32_t>(i)}, type};
        }
    }
    return Failure{"no " + (named ? named->name() : wantedName(wanted)) + " on " +
                   std::string(objectPath)};
}

std::string FieldContext::wantedName(std::type_index wanted) const {
    const ComponentType* type = registry().find(wanted);
    return type ? type->name() : "matching component";
}

}  // namespace zarvolt::engine
