#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/field_codec.h"
#include "engine/data/reference_codec.h"

namespace zarvolt::engine {

// An argument handed to an operation by code (the program's scripts): a reference comes as the
// object, or as the component when the script names one.
using OperationArgument =
    std::variant<std::monostate, std::int32_t, std::string, bool, Object*, Component*>;

// A call of an operation on its target, with its argument fixed.
using BoundCall = std::function<void(Component& target)>;
// A binding's argument as parsed, made into a call once the objects of the build exist.
using PreparedCall = std::function<BoundCall(const BuildScope& scope)>;

// An operation a control may call: `btnChoose(int)`, `btnBack()`.
struct Operation {
    std::string name;
    // "an int", "a string", "true or false", "an object", "a component"; empty: no argument.
    std::string argumentKind;
    // `argument` is null when the binding gives none.
    std::function<Result<PreparedCall>(const JsonValue* argument, FieldContext& context)> prepare;
    std::function<Result<std::monostate>(Component& target, const OperationArgument& argument)>
        call;
};

namespace detail {

template <class P>
struct ComponentRef : std::false_type {};
template <std::derived_from<Component> T>
struct ComponentRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class P>
concept OperationParameter = std::same_as<P, std::int32_t> || std::same_as<P, bool> ||
    std::same_as<P, std::string> || std::same_as<P, Ref<Object>> || ComponentRef<P>::value;

template <class P>
std::string argumentKindOf() {
    if constexpr (std::same_as<P, std::int32_t>) {
        return "an int";
    } else if constexpr (std::same_as<P, bool>) {
        return "true or false";
    } else if constexpr (std::same_as<P, std::string>) {
        return "a string";
    } else if constexpr (std::same_as<P, Ref<Object>>) {
        return "an object";
    } else {
        return "a component";
    }
}

// The argument code gave, as the parameter's type; none when it is of another kind.
template <class P>
std::optional<P> argumentAs(const OperationArgument& argument) {
    if constexpr (std::same_as<P, Ref<Object>>) {
        if (auto* object = std::get_if<Object*>(&argument); object && *object) {
            return Ref<Object>(*object);
        }
        return std::nullopt;
    } else if constexpr (ComponentRef<P>::value) {
        using Target = typename ComponentRef<P>::Target;
        if (auto* component = std::get_if<Component*>(&argument); component && *component) {
            if (auto* target = dynamic_cast<Target*>(*component)) {
                return P(target);
            }
        }
        if (auto* object = std::get_if<Object*>(&argument); object && *object) {
            if (auto* target = (*object)->getComponent<Target>()) {
                return P(target);
            }
        }
        return std::nullopt;
    } else {
        if (auto* value = std::get_if<P>(&argument)) {
            return *value;
        }
        return std::nullopt;
    }
}

}  // namespace detail

// The operation `function` of T, which takes no argument; what it returns is dropped.
template <class T, class R, class Base>
Operation makeOperation(std::string name, R (Base::*function)()) {
    static_assert(std::is_base_of_v<Base, T>, "the operation must be a member of the type");
    Operation operation{name, {}, {}, {}};
    operation.prepare = [function, name](const JsonValue* argument,
                                         FieldContext&) -> Result<PreparedCall> {
        if (argument) {
            return Failure{name + " takes no argument"};
        }
        return PreparedCall([function](const BuildScope&) -> BoundCall {
            return [function](Component& target) { (static_cast<T&>(target).*function)(); };
        });
    };
    operation.call = [function, name](Component& target,
                                      const OperationArgument& argument) -> Result<std::monostate> {
        if (!std::holds_alternative<std::monostate>(argument)) {
            return Failure{name + " takes no argument"};
        }
        (static_cast<T&>(target).*function)();
        return std::monostate{};
    };
    return operation;
}

// The operation `function` of T with its one argument: an int, a bool, a std::string or a Ref,
// by value or by const reference.
template <class T, class R, class Base, class Param>
Operation makeOperation(std::string name, R (Base::*function)(Param)) {
    using P = std::remove_cvref_t<Param>;
    static_assert(std::is_base_of_v<Base, T>, "the operation must be a member of the type");
    static_assert(detail::OperationParameter<P>,
                  "an operation's argument is an int, a bool, a std::string or a Ref");
    const std::string kind = detail::argumentKindOf<P>();
    Operation operation{name, kind, {}, {}};
    operation.prepare = [function, name, kind](const JsonValue* argument,
                                               FieldContext& context) -> Result<PreparedCall> {
        if (!argument) {
            return Failure{name + " needs an argument: " + kind};
        }
        Result<Assign<P>> parsed = FieldCodec<P>::parse(*argument, context);
        if (!parsed) {
            return Failure{"arg: " + parsed.error()};
        }
        return PreparedCall(
            [function, assign = std::move(*parsed)](const BuildScope& scope) -> BoundCall {
                P value{};
                assign(value, scope);
                return [function, value = std::move(value)](Component& target) {
                    (static_cast<T&>(target).*function)(value);
                };
            });
    };
    operation.call = [function, name, kind](
                         Component& target,
                         const OperationArgument& argument) -> Result<std::monostate> {
        std::optional<P> value = detail::argumentAs<P>(argument);
        if (!value) {
            return Failure{name + " takes " + kind};
        }
        (static_cast<T&>(target).*function)(*value);
        return std::monostate{};
    };
    return operation;
}

}  // namespace zarvolt::engine
