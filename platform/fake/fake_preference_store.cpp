/*
 * Records each interface call before touching the values, so a call is logged even when failing
 * writes keep it from changing anything. The setters share write(), which holds the failure check,
 * while the deletes test the flag themselves. stored() and preset() bypass the log.
 */
#include "platform/fake/fake_preference_store.h"

namespace zarvolt::platform {

void FakePreferenceStore::write(std::string_view key, Value value) {
    if (m_writesFail) {
        return;
    }
    m_values.set(key, std::move(value));
}

std::int32_t FakePreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    // The default is logged with the key, so a test can check which fallback the caller asked for.
    m_calls.add("getInt", key, defaultValue);
    return m_values.get(key, defaultValue);
}

float FakePreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    m_calls.add("getFloat", key, defaultValue);
    return m_values.get(key, defaultValue);
}

std::string FakePreferenceStore::getString(std::string_view key,
                                           std::string_view defaultValue) const {
    m_calls.add("getString", key, defaultValue);
    return m_values.getString(key, defaultValue);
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
    // The stored value needs its own copy of the text, since the caller's view need not outlive
    // this call.
    write(key, std::string(value));
}

bool FakePreferenceStore::hasKey(std::string_view key) const {
    m_calls.add("hasKey", key);
    return m_values.contains(key);
}

void FakePreferenceStore::deleteKey(std::string_view key) {
    m_calls.add("deleteKey", key);
    // With failing writes the key stays in place, so a later hasKey still finds it.
    if (!m_writesFail) {
        m_values.erase(key);
    }
}

void FakePreferenceStore::deleteAll() {
    m_calls.add("deleteAll");
    if (!m_writesFail) {
        m_values.clear();
    }
}

std::optional<FakePreferenceStore::Value> FakePreferenceStore::stored(std::string_view key) const {
    return m_values.find(key);
}

// Ignores m_writesFail, so a test can fill the store before or after switching failures on.
void FakePreferenceStore::preset(std::string_view key, Value value) {
    m_values.set(key, std::move(value));
}

}  // namespace zarvolt::platform
