#pragma once

#include <concepts>
#include <string>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/field_codec.h"
#include "engine/data/object_path.h"

namespace zarvolt::engine {

// A scene object by its path from the root of the file: "/Canvas/Game/Ammo"; null for none.
template <>
struct FieldCodec<Ref<Object>> {
    static Result<Assign<Ref<Object>>> parse(const JsonValue& value, FieldContext& context) {
        if (value.isNull()) {
            return assignValue(Ref<Object>{});
        }
        if (!value.isString()) {
            return expectedButGot("an object path such as \"/Canvas/Game\"", value);
        }
        Result<ObjectSlot> slot = context.resolveObject(value.asString());
        if (!slot) {
            return Failure{slot.error()};
        }
        return Assign<Ref<Object>>([slot = *slot](Ref<Object>& field, const BuildScope& scope) {
            field = Ref<Object>(scope.object(slot));
        });
    }
    static FieldReading read(const Ref<Object>& field) {
        const Object* target = field.get();
        return {target ? objectPath(*target) : "none", target};
    }
};

// A component: "/Canvas/Game/Ammo#Text", or "/Canvas/Game/Ammo" for the first component there
// that is a T; null for none.
template <std::derived_from<Component> T>
struct FieldCodec<Ref<T>> {
    static Result<Assign<Ref<T>>> parse(const JsonValue& value, FieldContext& context) {
        if (value.isNull()) {
            return assignValue(Ref<T>{});
        }
        if (!value.isString()) {
            return expectedButGot("a component reference such as \"/Canvas/Game#UI\"", value);
        }
        Result<FieldContext::ResolvedComponent> resolved =
            context.resolveComponent(value.asString(), typeid(T));
        if (!resolved) {
            return Failure{resolved.error()};
        }
        return Assign<Ref<T>>([slot = resolved->slot](Ref<T>& field, const BuildScope& scope) {
            field = Ref<T>(dynamic_cast<T*>(&scope.component(slot)));
        });
    }
    static FieldReading read(const Ref<T>& field) {
        // Through Component: a field of T may hide object().
        const Component* target = field.get();
        if (!target) {
            return {"none"};
        }
        return {objectPath(target->object()), &target->object(), target};
    }
};

}  // namespace zarvolt::engine
