/*
 * Guards the preference store against value types known only at run time: a supported type passes
 * quietly, another one raises an exception with its readable name.
 */
#include "app/core/player_prefs_utility.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zarvolt::app {

namespace {

std::string fullName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the std::free deleter. Should it
    // fail, the raw name still goes into the message.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace

void PlayerPrefsUtility::AssertType(const std::type_info& type) {
    if (type == BOOL || type == INT || type == FLOAT || type == STRING) {
        return;
    }
    throw UnsupportedPlayerPrefsType(
        "PlayerPrefs for type " + fullName(type) +
        " are NOT SUPPORTED. Feel free to fix this issue by improving the PlayerPrefsUtility.");
}

}  // namespace zarvolt::app
