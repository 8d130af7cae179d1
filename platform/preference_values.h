#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zarvolt::platform {

// A preference store's values in memory: one value of one type a key. A read as another type than
// the key holds gives the default, like a read of an absent key.
class PreferenceValues {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <typename T>
    T get(std::string_view key, T defaultValue) const {
        const auto found = m_values.find(key);
        const T* value = found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : defaultValue;
    }

    std::string getString(std::string_view key, std::string_view defaultValue) const {
        return get(key, std::string(defaultValue));
    }

    std::optional<Value> find(std::string_view key) const {
        const auto found = m_values.find(key);
        return found == m_values.end() ? std::nullopt : std::optional(found->second);
    }

    void set(std::string_view key, Value value) {
        if (const auto found = m_values.find(key); found != m_values.end()) {
            found->second = std::move(value);
        } else {
            m_values.emplace(std::string(key), std::move(value));
        }
    }

    bool contains(std::string_view key) const { return m_values.contains(key); }

    void erase(std::string_view key) {
        if (const auto found = m_values.find(key); found != m_values.end()) {
            m_values.erase(found);
        }
    }

    void clear() { m_values.clear(); }

private:
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace zarvolt::platform
