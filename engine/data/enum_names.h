#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <type_traits>

namespace zarvolt::engine {

template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Scene data names an enumeration's values. A type gives its names with a function found beside
// it (argument-dependent lookup), so an enum nested in a class can be named in the class's
// namespace:
//
//   constexpr std::array<EnumName<Weapon::Type>, 2> enumNames(Weapon::Type) {
//       return {{{"pistol", Weapon::Type::pistol}, {"revolver", Weapon::Type::revolver}}};
//   }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { enumNames(value).begin()->name } -> std::convertible_to<std::string_view>;
};

template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    for (const EnumName<E>& entry : enumNames(E{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

template <NamedEnum E>
std::optional<std::string_view> enumToName(E value) {
    for (const EnumName<E>& entry : enumNames(E{})) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

}  // namespace zarvolt::engine
