#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarvolt::platform {

// The persistent key-value store of the app. Each key holds one value of one type: writing a key
// replaces whatever it held, and reading it as another type than it was written with gives the
// caller's default, as does reading an absent key. A write is durable when the call returns; there
// is no flush to ask for. Main thread only.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // True when the key holds a value of any type.
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    // Removes every key in one operation.
    virtual void deleteAll() = 0;
};

}  // namespace zarvolt::platform
