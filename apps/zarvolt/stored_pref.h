#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "apps/zarvolt/script.h"

namespace zarvolt::platform {
class PreferenceStore;
}

namespace zarvolt::program {

// A key's value in the store, of whatever type it was written as; none when the key is absent.
std::optional<PrefValue> readStoredPref(const platform::PreferenceStore& store,
                                        std::string_view key);

// The value alone, as `echo` prints it: 5, 0.25, text.
std::string plainText(const PrefValue& value);
// With its type, as failures name it: int 5, float 0.25, string "text".
std::string describe(const PrefValue& value);

}  // namespace zarvolt::program
