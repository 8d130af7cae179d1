#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/field_table.h"
#include "engine/data/operation.h"

namespace zarvolt::engine {

class Component;
class Engine;
class Object;

// A component type scene data may name: how to add one to an object, the fields it may set,
// the operations a control may call, and the types a reference to it may stand for.
class ComponentType {
public:
    using AddTo = Component& (*)(Object& object);
    using FindLive = Component* (*)(const Engine& engine, bool includeInactive);

    ComponentType(std::string name, std::type_index type, AddTo addTo, FindLive findLive)
        : m_name(std::move(name)), m_type(type), m_addTo(addTo), m_findLive(findLive) {
        m_kinds.push_back(type);
    }

    const std::string& name() const { return m_name; }
    std::type_index type() const { return m_type; }
    // The type itself, a base it was declared with (isA), or Component.
    bool isA(std::type_index kind) const;

    Component& addTo(Object& object) const { return m_addTo(object); }
    // Any live component of the type in the loaded scenes.
    Component* findLive(const Engine& engine, bool includeInactive = false) const {
        return m_findLive(engine, includeInactive);
    }

    const FieldTable<Component>& fields() const { return m_fields; }
    FieldTable<Component>& fields() { return m_fields; }
    const Operation* findOperation(std::string_view name) const;
    bool addOperation(Operation operation);
    void addKind(std::type_index kind) { m_kinds.push_back(kind); }

private:
    std::string m_name;
    std::type_index m_type;
    AddTo m_addTo;
    FindLive m_findLive;
    std::vector<std::type_index> m_kinds;
    FieldTable<Component> m_fields;
    std::vector<Operation> m_operations;
};

}  // namespace zarvolt::engine
