/*
 * Builds the tables of what scene data may set or call, and serves lookups, readings and calls by
 * name from them. Requests on a component start from its dynamic type, then look for the field or
 * operation in that type's own declarations. readField and readText share one private lookup, and
 * failures come back as messages naming what was missing.
 */
#include "engine/data/field_registry.h"

#include "engine/data/transform_fields.h"

namespace zarvolt::engine {

FieldRegistry::FieldRegistry() {
    // These owners are not Components, so `operation` and `isA`, the two declarations that use the
    // type pointer, do not compile for them and null is enough.
    FieldDeclarations<Transform, Transform> transform(m_transformFields, nullptr);
    declareFields(transform);
    FieldDeclarations<RectTransform, RectTransform> rect(m_rectFields, nullptr);
    declareFields(rect);
    registerEngineComponentTypes(*this);
}

const ComponentType* FieldRegistry::find(std::string_view name) const {
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* FieldRegistry::find(std::type_index type) const {
    const auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

Result<FieldReading> FieldRegistry::reading(const Component& component, std::string_view field,
                                            std::optional<std::size_t> index) const {
    // The lookup is by exact dynamic type: a class derived from a registered one is unknown until
    // it is registered itself.
    const ComponentType* type = typeOf(component);
    if (!type) {
        return Failure{std::string("a component of a type scene data does not know: ") +
                       typeid(component).name()};
    }
    const FieldSpec<Component>* declared = type->fields().find(field);
    if (!declared) {
        return Failure{type->name() + " has no field \"" + std::string(field) + "\""};
    }
    const std::string name = type->name() + "." + declared->name;
    // Tested before the call because a write-only field has an empty function here, and calling
    // that would throw.
    if (!declared->read) {
        return Failure{name + " cannot be read back"};
    }
    FieldReading whole = declared->read(component);
    if (!index) {
        return whole;
    }
    // Three entries accept indexes 0 to 2; an empty list refuses even 0.
    if (*index >= whole.entries.size()) {
        return Failure{name + " has no entry [" + std::to_string(*index) + "] (it has " +
                       std::to_string(whole.entries.size()) + ")"};
    }
    return std::move(whole.entries[*index]);
}

Result<std::string> FieldRegistry::readField(const Component& component, std::string_view field,
                                             std::optional<std::size_t> index) const {
    Result<FieldReading> found = reading(component, field, index);
    if (!found) {
        return Failure{found.error()};
    }
    return found->text;
}

Result<std::string> FieldRegistry::readText(const Component& component, std::string_view field,
                                            std::optional<std::size_t> index) const {
    Result<FieldReading> found = reading(component, field, index);
    if (!found) {
        return Failure{found.error()};
    }
    if (!found->component) {
        return Failure{std::string(field) + " points at no component (" + found->text + ")"};
    }
    // The index has already picked the list entry, so it is not passed on. The target's type must
    // be registered and have a readable "text" field.
    Result<std::string> text = readField(*found->component, "text");
    if (!text) {
        return Failure{std::string(field) + " points at " + found->text + ": " + text.error()};
    }
    return text;
}

Result<std::monostate> FieldRegistry::call(Component& component, std::string_view operation,
                                           const OperationArgument& argument) const {
    const ComponentType* type = typeOf(component);
    // An unregistered type leaves `found` null too, so past the next check `type` is known to be
    // set.
    const Operation* found = type ? type->findOperation(operation) : nullptr;
    if (!found) {
        return Failure{(type ? type->name() : std::string("the component")) +
                       " has no operation \"" + std::string(operation) + "\""};
    }
    Result<std::monostate> done = found->call(component, argument);
    if (!done) {
        return Failure{type->name() + "." + done.error()};
    }
    return done;
}

}  // namespace zarvolt::engine
