#include "platform/fake/fake_preference_store.h"

namespace zarvolt::platform {

template <typename T>
T FakePreferenceStore::read(std::string_view key, T defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void FakePreferenceStore::write(std::string_view key, Value value) {
    if (m_writesFail) {
        return;
    }
    m_values.insert_or_assign(std::string(key), std::move(value));
}

std::int32_t FakePreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    m_calls.add("getInt", key, defaultValue);
    return read(key, defaultValue);
}

float FakePreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    m_calls.add("getFloat", key, defaultValue);
    return read(key, defaultValue);
}

std::string FakePreferenceStore::getString(std::string_view key,
                                           std::string_view defaultValue) const {
    m_calls.add("getString", key, defaultValue);
    return read(key, std::string(defaultValue));
}

void FakePreferenceStore::setInt(std::string_view key, std::int32_t value) {
    m_calls.add("setInt", key, value);
    write(key, value);
}

void FakePreferenceStore::setFloat(std::string_view key, float value) {
    m_calls.add("setFloat", key, value);
    write(key, value);
}

void FakePreferenceStore::setString(std::string_view key, std::string_view value) {
    m_calls.add("setString", key, value);
    write(key, std::string(value));
}

bool FakePreferenceStore::hasKey(std::string_view key) const {
    m_calls.add("hasKey", key);
    return m_values.contains(key);
}

void FakePreferenceStore::deleteKey(std::string_view key) {
    m_calls.add("deleteKey", key);
    if (!m_writesFail) {
        if (const auto found = m_values.find(key); found != m_values.end()) {
            m_values.erase(found);
        }
    }
}

void FakePreferenceStore::deleteAll() {
    m_calls.add("deleteAll");
    if (!m_writesFail) {
        m_values.clear();
    }
}

std::optional<FakePreferenceStore::Value> FakePreferenceStore::stored(std::string_view key) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void FakePreferenceStore::preset(std::string_view key, Value value) {
    m_values.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace zarvolt::platform
