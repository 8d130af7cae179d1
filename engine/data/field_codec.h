/*
 * Converts between JSON and typed fields, with the codec chosen at compile time by the field's
 * type. parse() checks the JSON at once and returns an Assign, a function to run later on the real
 * field with a BuildScope; read() turns a field's value into a FieldReading. Plain values share
 * PlainValueCodec, while lists, arrays and value cells wrap the codec of what they hold. So they
 * nest: a ReactiveValue holding a vector of floats goes through three codecs each way.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/data/build_scope.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_context.h"
#include "engine/data/json_values.h"
#include "engine/reactive/reactive_value.h"
#include "engine/render/color.h"
#include "engine/result.h"

namespace zarvolt::engine {

class Component;
class Object;

// A field read back: its text, what a reference points at, and a list's entries one by one.
struct FieldReading {
    FieldReading() = default;
    // Not explicit, so a codec can return a braced text as its reading.
    FieldReading(std::string text, const Object* object = nullptr,
                 const Component* component = nullptr)
        : text(std::move(text)), object(object), component(component) {}

    std::string text;
    // Both pointers are borrowed and stay null for a plain value.
    const Object* object = nullptr;
    const Component* component = nullptr;
    // Filled for lists and arrays, where `text` holds the same entries joined. A list of lists
    // gives entries that have entries of their own.
    std::vector<FieldReading> entries;
};

// How scene data fills a field of type T, one specialization per kind of value:
//   static Result<Assign<T>> parse(const JsonValue& value, FieldContext& context);
//   static FieldReading read(const T& field);
// There is no general case, so a field of a type scene data cannot hold does not compile.
template <class T>
struct FieldCodec;

// Holds for types with a complete codec. The list, array and cell codecs demand it of what they
// hold, so a vector of an unsupported type has no codec either, and the error shows up at the
// field rather than deep inside parseEntries().
template <class T>
concept SceneDataType = requires(const JsonValue& json, FieldContext& context, const T& value) {
    { FieldCodec<T>::parse(json, context) } -> std::same_as<Result<Assign<T>>>;
    { FieldCodec<T>::read(value) } -> std::same_as<FieldReading>;
};

template <class T>
Assign<T> assignValue(T value) {
    // The value is copied into the field, not moved, so the same assign can run again each time
    // the blueprint is built. The scope is unused, as a plain value refers to no other object.
    return [value = std::move(value)](T& field, const BuildScope&) { field = value; };
}

// A value that needs nothing but its JSON.
template <class T, Result<T> (*FromJson)(const JsonValue&), std::string (*Text)(const T&)>
struct PlainValueCodec {
    static Result<Assign<T>> parse(const JsonValue& value, FieldContext&) {
        Result<T> parsed = FromJson(value);
        if (!parsed) {
            // The error is wrapped anew because a Result<T> is not the Result<Assign<T>> returned
            // here.
            return Failure{parsed.error()};
        }
        return assignValue(std::move(*parsed));
    }
    static FieldReading read(const T& field) { return {Text(field)}; }
};

namespace detail {
// These are passed to PlainValueCodec as template arguments, so their signatures must match its
// parameters exactly, which is why even a bool is taken by const reference.
Result<float> floatFromJson(const JsonValue& value);
std::string boolText(const bool& value);
std::string int32Text(const std::int32_t& value);
std::string floatText(const float& value);
std::string doubleText(const double& value);
std::string stringText(const std::string& value);
std::string colorFieldText(const Color& value);
std::string rectText(const RectF& value);
template <int N>
std::string glmText(const glm::vec<N, float>& value) {
    // Reads the vector as N floats in a row, starting at the first component.
    return vectorText(&value[0], N);
}
std::string listText(const std::vector<FieldReading>& entries);
std::string enumChoices(const std::vector<std::string_view>& names);
}  // namespace detail

template <>
struct FieldCodec<bool> : PlainValueCodec<bool, boolFromJson, detail::boolText> {};
template <>
struct FieldCodec<std::int32_t> : PlainValueCodec<std::int32_t, int32FromJson, detail::int32Text> {
};
template <>
struct FieldCodec<float> : PlainValueCodec<float, detail::floatFromJson, detail::floatText> {};
template <>
struct FieldCodec<double> : PlainValueCodec<double, numberFromJson, detail::doubleText> {};
template <>
struct FieldCodec<std::string> : PlainValueCodec<std::string, stringFromJson, detail::stringText> {
};
template <>
struct FieldCodec<Color> : PlainValueCodec<Color, colorFromJson, detail::colorFieldText> {};
template <>
struct FieldCodec<RectF> : PlainValueCodec<RectF, rectFromJson, detail::rectText> {};
template <>
struct FieldCodec<glm::vec2> : PlainValueCodec<glm::vec2, vec2FromJson, detail::glmText<2>> {};
template <>
struct FieldCodec<glm::vec3> : PlainValueCodec<glm::vec3, vec3FromJson, detail::glmText<3>> {};
template <>
struct FieldCodec<glm::vec4> : PlainValueCodec<glm::vec4, vec4FromJson, detail::glmText<4>> {};

// An enumeration by the names its enumNames() gives.
template <NamedEnum E>
struct FieldCodec<E> {
    // A value that is no string and a string that is no known name end in the same error, which
    // lists the names that would do.
    static Result<Assign<E>> parse(const JsonValue& value, FieldContext&) {
        if (value.isString()) {
            if (const std::optional<E> named = enumFromName<E>(value.asString())) {
                return assignValue(*named);
            }
        }
        std::vector<std::string_view> names;
        for (const EnumName<E>& entry : enumNames(E{})) {
            names.push_back(entry.name);
        }
        return expectedButGot(detail::enumChoices(names), value);
    }
    static FieldReading read(const E& field) {
        const std::optional<std::string_view> name = enumToName(field);
        // A value without a name is shown as its number, so reading a field back does not fail.
        return {name ? std::string(*name) : std::to_string(static_cast<long long>(field))};
    }
};

namespace detail {

// The entries of a JSON array, each parsed as an E; a failure names the entry: "[2]: ...".
template <SceneDataType E>
Result<std::vector<Assign<E>>> parseEntries(const JsonValue& value, FieldContext& context) {
    // The caller has checked that `value` is an array. The entries keep its order, and the first
    // bad one ends the parse.
    std::vector<Assign<E>> entries;
    entries.reserve(value.size());
    std::size_t i = 0;
    for (const JsonValue item : value) {
        Result<Assign<E>> entry = FieldCodec<E>::parse(item, context);
        if (!entry) {
            const std::string& inner = entry.error();
            // Indices of nested lists join without a colon: if entry 0 of entry 1 is bad, the
            // inner error "[0]: expected" becomes "[1][0]: expected".
            return Failure{"[" + std::to_string(i) + "]" + (inner.starts_with('[') ? "" : ": ") +
                           inner};
        }
        entries.push_back(std::move(*entry));
        ++i;
    }
    return entries;
}

template <class List>
FieldReading readEntries(const List& list) {
    using Entry = typename List::value_type;
    FieldReading reading;
    // A vector<bool> yields temporaries instead of real elements; the const reference keeps each
    // alive for its turn of the loop.
    for (const Entry& entry : list) {
        reading.entries.push_back(FieldCodec<Entry>::read(entry));
    }
    reading.text = listText(reading.entries);
    return reading;
}

}  // namespace detail

// A list: a JSON array of any length.
template <SceneDataType E>
struct FieldCodec<std::vector<E>> {
    static Result<Assign<std::vector<E>>> parse(const JsonValue& value, FieldContext& context) {
        if (!value.isArray()) {
            return expectedButGot("a list", value);
        }
        Result<std::vector<Assign<E>>> entries = detail::parseEntries<E>(value, context);
        if (!entries) {
            return Failure{entries.error()};
        }
        // The assign owns the parsed entries and replaces the whole list when run, so defaults set
        // by the component do not survive, and an empty JSON list leaves the field empty.
        return Assign<std::vector<E>>(
            [entries = std::move(*entries)](std::vector<E>& field, const BuildScope& scope) {
                // Entry by entry through a value: a std::vector<bool> has no bool& to fill.
                field.clear();
                field.reserve(entries.size());
                for (const Assign<E>& entry : entries) {
                    // Starts from a default E, so an entry that sets just part of its value leaves
                    // the rest at E's defaults.
                    E value{};
                    entry(value, scope);
                    field.push_back(std::move(value));
                }
            });
    }
    static FieldReading read(const std::vector<E>& field) { return detail::readEntries(field); }
};

// A fixed array: a JSON array of exactly N entries.
template <SceneDataType E, std::size_t N>
struct FieldCodec<std::array<E, N>> {
    static Result<Assign<std::array<E, N>>> parse(const JsonValue& value, FieldContext& context) {
        // The length is checked before the entries are parsed, so a list of 2 for an array of 3
        // fails as a whole. The assign below relies on this when it indexes entries up to N.
        if (!value.isArray() || value.size() != N) {
            return expectedButGot("a list of " + std::to_string(N), value);
        }
        Result<std::vector<Assign<E>>> entries = detail::parseEntries<E>(value, context);
        if (!entries) {
            return Failure{entries.error()};
        }
        return Assign<std::array<E, N>>(
            [entries = std::move(*entries)](std::array<E, N>& field, const BuildScope& scope) {
                for (std::size_t i = 0; i < N; ++i) {
                    // Elements are filled in place, so unlike in a vector, an entry that sets just
                    // part of its element keeps what was there.
                    entries[i](field[i], scope);
                }
            });
    }
    static FieldReading read(const std::array<E, N>& field) { return detail::readEntries(field); }
};

// A value cell takes its first value from scene data; nobody is subscribed yet when it is set.
template <SceneDataType T>
struct FieldCodec<ReactiveValue<T>> {
    static Result<Assign<ReactiveValue<T>>> parse(const JsonValue& value, FieldContext& context) {
        Result<Assign<T>> inner = FieldCodec<T>::parse(value, context);
        if (!inner) {
            return Failure{inner.error()};
        }
        return Assign<ReactiveValue<T>>(
            [inner = std::move(*inner)](ReactiveValue<T>& cell, const BuildScope& scope) {
                // Works on a copy of the current value, so whatever the inner assign leaves alone
                // is kept, and the cell is set once with the finished value instead of step by
                // step.
                T next = cell.value();
                inner(next, scope);
                cell.set(std::move(next));
            });
    }
    static FieldReading read(const ReactiveValue<T>& cell) {
        // Reads as the value it holds, so a cell and a plain field of the same type give the same
        // text.
        return FieldCodec<T>::read(cell.value());
    }
};

}  // namespace zarvolt::engine
