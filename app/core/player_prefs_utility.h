#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "platform/preference_store.h"

namespace zarvolt::app {

// The four value types the preference store can keep through PlayerPrefsUtility.
template <class T>
concept PlayerPrefsType = std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
    std::same_as<T, float> || std::same_as<T, std::string>;

// A key that carries its value type, so that it is always read and written with that type.
template <PlayerPrefsType T>
struct StrictKey {
    StrictKey(std::string key) : key(std::move(key)) {}
    StrictKey(const char* key) : key(key) {}

    std::string key;
};

// Raised by AssertType for a type the preference store cannot keep.
class UnsupportedPlayerPrefsType : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Typed reads and writes over the preference store; a bool is kept as the integer 1 or 0 and
// reads as true only from a stored 1. A request with another type than the four does not compile;
// AssertType refuses one that is known only when the program runs.
class PlayerPrefsUtility {
public:
    PlayerPrefsUtility() = delete;

    static constexpr const std::type_info& BOOL = typeid(bool);
    static constexpr const std::type_info& INT = typeid(std::int32_t);
    static constexpr const std::type_info& FLOAT = typeid(float);
    static constexpr const std::type_info& STRING = typeid(std::string);

    template <PlayerPrefsType T, std::convertible_to<std::string_view> Key>
    static T Get(const platform::PreferenceStore& store, const Key& key, T defaultValue) {
        return read(store, std::string_view(key), std::move(defaultValue));
    }
    template <PlayerPrefsType T>
    static T Get(const platform::PreferenceStore& store, const StrictKey<T>& sKey, T defaultValue) {
        return read(store, sKey.key, std::move(defaultValue));
    }

    template <PlayerPrefsType T, std::convertible_to<std::string_view> Key>
    static void Set(platform::PreferenceStore& store, const Key& key, const T& value) {
        write(store, std::string_view(key), value);
    }
    template <PlayerPrefsType T>
    static void Set(platform::PreferenceStore& store, const StrictKey<T>& sKey, const T& value) {
        write(store, sKey.key, value);
    }

    // Throws UnsupportedPlayerPrefsType unless `type` is one of BOOL, INT, FLOAT and STRING.
    static void AssertType(const std::type_info& type);

private:
    template <PlayerPrefsType T>
    static T read(const platform::PreferenceStore& store, std::string_view key, T defaultValue) {
        if constexpr (std::same_as<T, bool>) {
            return store.getInt(key, defaultValue ? 1 : 0) == 1;
        } else if constexpr (std::same_as<T, std::int32_t>) {
            return store.getInt(key, defaultValue);
        } else if constexpr (std::same_as<T, float>) {
            return store.getFloat(key, defaultValue);
        } else {
            return store.getString(key, defaultValue);
        }
    }

    template <PlayerPrefsType T>
    static void write(platform::PreferenceStore& store, std::string_view key, const T& value) {
        if constexpr (std::same_as<T, bool>) {
            store.setInt(key, value ? 1 : 0);
        } else if constexpr (std::same_as<T, std::int32_t>) {
            store.setInt(key, value);
        } else if constexpr (std::same_as<T, float>) {
            store.setFloat(key, value);
        } else {
            store.setString(key, value);
        }
    }
};

}  // namespace zarvolt::app
