/*
 * Finds the type of a stored preference by reading it with two different defaults, and turns a
 * value into text, bare or with its type.
 */
#include "apps/zarvolt/stored_pref.h"

#include <charconv>

#include "platform/preference_store.h"

namespace zarvolt::program {

std::optional<PrefValue> readStoredPref(const platform::PreferenceStore& store,
                                        std::string_view key) {
    if (!store.hasKey(key)) {
        return std::nullopt;
    }
    // A read of another type gives the default, so a value that ignores the default is stored
    // as that type.
    if (const std::int32_t value = store.getInt(key, 0); value == store.getInt(key, 1)) {
        return value;
    }
    // A stored 0.25 reads the same twice; a string gives 0 and then 1, and falls through to the
    // last read.
    if (const float value = store.getFloat(key, 0.0f); value == store.getFloat(key, 1.0f)) {
        return value;
    }
    return store.getString(key, "");
}

std::string plainText(const PrefValue& value) {
    if (const auto* number = std::get_if<float>(&value)) {
        char text[32];
        // The shortest form that reads back as the same float: 0.25, not 0.250000.
        const auto end = std::to_chars(std::begin(text), std::end(text), *number).ptr;
        return std::string(text, end);
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}

std::string describe(const PrefValue& value) {
    // The cases rely on the order of PrefValue's alternatives and must change with it.
    switch (value.index()) {
        case 0:
            return "int " + plainText(value);
        case 1:
            return "float " + plainText(value);
        default:
            return "string \"" + plainText(value) + "\"";
    }
}

}  // namespace zarvolt::program
