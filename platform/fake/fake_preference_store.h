#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/fake/call_log.h"
#include "platform/preference_store.h"
#include "platform/preference_values.h"

namespace zarvolt::platform {

// An in-memory store that records every call. With failing writes it behaves like a store whose
// disk refuses: writes and deletes are recorded but change nothing.
class FakePreferenceStore : public PreferenceStore {
public:
    using Value = PreferenceValues::Value;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const override;
    float getFloat(std::string_view key, float defaultValue) const override;
    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;

    // What a key holds, without recording a call.
    std::optional<Value> stored(std::string_view key) const;
    // Puts a value in place as if an earlier run had written it, without recording a call.
    void preset(std::string_view key, Value value);
    void setWritesFail(bool fail) { m_writesFail = fail; }

    const CallLog& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    void write(std::string_view key, Value value);

    PreferenceValues m_values;
    bool m_writesFail = false;
    mutable CallLog m_calls;
};

}  // namespace zarvolt::platform
