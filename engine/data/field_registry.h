#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/data/component_type.h"
#include "engine/data/field_declarations.h"
#include "platform/contract.h"

namespace zarvolt::engine {

class FieldRegistry;

// The engine's own component types; defined in engine_component_types.cpp, the one list of them.
void registerEngineComponentTypes(FieldRegistry& registry);

// Every type scene data may name, for one engine run: the engine's (registered when the registry
// is made), and the app's (registered by the app before it loads a scene). Types are listed by
// hand in one list per layer rather than registering themselves: a component that only scene data
// names would otherwise be dropped from the static library by the linker, unseen.
class FieldRegistry {
public:
    FieldRegistry();
    FieldRegistry(const FieldRegistry&) = delete;
    FieldRegistry& operator=(const FieldRegistry&) = delete;

    // T declares its fields with `void declareFields(ComponentFields<T>&)` beside it.
    template <class T>
    void add(std::string name);

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const ComponentType* typeOf(const Component& component) const {
        return find(typeid(component));
    }

    // Objects' own data: the "transform" and "rect" blocks of an object.
    const FieldTable<Transform>& transformFields() const { return m_transformFields; }
    const FieldTable<RectTransform>& rectFields() const { return m_rectFields; }

    // A field read back as text: a scalar, a string, true or false, an enumeration's name, a
    // reference's object path, a resource's name; with `index`, one entry of a list.
    Result<std::string> readField(const Component& component, std::string_view field,
                                  std::optional<std::size_t> index = std::nullopt) const;
    // The text of the text element a reference field (or one entry of a list of them) points
    // at: the "text" field of that component.
    Result<std::string> readText(const Component& component, std::string_view field,
                                 std::optional<std::size_t> index = std::nullopt) const;
    // Calls an operation a control may call, as a control would.
    Result<std::monostate> call(Component& component, std::string_view operation,
                                const OperationArgument& argument = {}) const;

private:
    Result<FieldReading> reading(const Component& component, std::string_view field,
                                 std::optional<std::size_t> index) const;

    std::vector<std::unique_ptr<ComponentType>> m_types;
    std::map<std::string, const ComponentType*, std::less<>> m_byName;
    std::map<std::type_index, const ComponentType*> m_byType;
    FieldTable<Transform> m_transformFields;
    FieldTable<RectTransform> m_rectFields;
};

template <class T>
void FieldRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "scene data adds components by their default constructor");
    if (m_byName.contains(name) || m_byType.contains(typeid(T))) {
        platform::contractFailed(nullptr, "FieldRegistry: " + name + " is registered twice");
        return;
    }
    auto type = std::make_unique<ComponentType>(
        std::move(name), typeid(T),
        [](Object& object) -> Component& { return object.addComponent<T>(); },
        [](const Engine& engine, bool includeInactive) -> Component* {
            return engine.findComponent<T>(includeInactive);
        });
    ComponentFields<T> declarations(type->fields(), type.get());
    declareFields(declarations);
    m_byName.emplace(type->name(), type.get());
    m_byType.emplace(typeid(T), type.get());
    m_types.push_back(std::move(type));
}

}  // namespace zarvolt::engine
