/*
 * Serves the static call getVar from the preference store: callStatic checks the argument shape,
 * and storedString reads the value and separates null from an empty string.
 */
#include "platform/desktop/desktop_plugin_class.h"

#include "platform/preference_store.h"

namespace zarvolt::platform {

namespace {

std::string describe(const JavaBridge::Arguments& arguments) {
    std::string text = "(";
    for (const JavaValue& argument : arguments) {
        // A size above 1 means something already follows the opening parenthesis, so the first
        // argument gets no comma before it.
        text += (text.size() > 1 ? ", " : "") + argument.describe();
    }
    return text + ")";
}

}  // namespace

std::optional<JavaValue> DesktopPluginClass::callStatic(std::string_view method,
                                                        const Arguments& arguments,
                                                        DesktopJavaBridge& /*bridge*/) {
    if (method != "getVar") {
        return std::nullopt;
    }
    // The size test comes first so that the two index reads stay in range. The first argument only
    // has to be an object handle; its class is not looked at.
    const bool takesActivityAndKey = arguments.size() == 2 &&
                                     arguments[0].get<JavaObjectHandle>() != nullptr &&
                                     arguments[1].get<std::string>() != nullptr;
    if (!takesActivityAndKey) {
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(className) +
                            ".getVar takes (activity, key), got " + describe(arguments));
    }
    return storedString(*arguments[1].get<std::string>());
}

// The store answers a missing string with the caller's default, so two different defaults tell a
// stored empty string from no string at all.
JavaValue DesktopPluginClass::storedString(const std::string& key) const {
    std::string value = m_preferences.getString(key, "");
    // A stored "" reads as "" both times and is returned as an empty string. A missing key reads
    // as "" and then "-", giving null. A stored "-" is not empty, so it skips the second read.
    if (value.empty() && m_preferences.getString(key, "-") == "-") {
        return {};
    }
    return JavaValue(std::move(value));
}

}  // namespace zarvolt::platform
