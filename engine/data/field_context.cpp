#include "engine/data/field_context.h"

#include "engine/data/blueprint.h"
#include "engine/data/component_type.h"
#include "engine/data/field_registry.h"

namespace zarvolt::engine {

FieldContext::FieldContext(const Sources& sources, const Blueprint& tree)
    : m_sources(sources), m_tree(tree), m_children(tree.objects.size()) {
    for (std::size_t i = 0; i < tree.objects.size(); ++i) {
        const std::int32_t parent = tree.objects[i].parent;
        (parent < 0 ? m_roots : m_children[static_cast<std::size_t>(parent)])
            .push_back(static_cast<std::uint32_t>(i));
    }
}

Result<ObjectSlot> FieldContext::resolveObject(std::string_view path) const {
    if (!path.starts_with('/') || path.size() == 1) {
        return Failure{"expected a path from the scene root such as \"/Canvas/Game\", got \"" +
                       std::string(path) + "\""};
    }
    const std::vector<std::uint32_t>* level = &m_roots;
    std::optional<std::uint32_t> found;
    std::string_view rest = path.substr(1);
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        found.reset();
        for (std::uint32_t candidate : *level) {
            if (m_tree.objects[candidate].name == name) {
                found = candidate;
                break;
            }
        }
        if (!found) {
            return Failure{"no object at " + std::string(path)};
        }
        if (slash == std::string_view::npos) {
            return ObjectSlot{*found};
        }
        level = &m_children[*found];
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
        if (!named->isA(wanted)) {
            return Failure{std::string(reference) + " names " + named->name() + ", not " +
                           wantedName(wanted)};
        }
    }
    const auto& components = m_tree.objects[object->object].components;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const ComponentType* type = components[i].type;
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
