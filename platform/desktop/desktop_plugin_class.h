#pragma once

#include "platform/desktop/desktop_java_class.h"

namespace zarvolt::platform {

class PreferenceStore;

// The maker's plugin class. Its static "getVar"(activity, key) gives the string the preference
// store holds under the key, or null when the key holds no string (absent, or of another type).
class DesktopPluginClass : public DesktopJavaClass {
public:
    static constexpr std::string_view className = "com.tulmo.mylibrary.Clazz";

    explicit DesktopPluginClass(PreferenceStore& preferences) : m_preferences(preferences) {}

    std::optional<JavaValue> callStatic(std::string_view method, const Arguments& arguments,
                                        DesktopJavaBridge& bridge) override;

private:
    JavaValue storedString(const std::string& key) const;

    PreferenceStore& m_preferences;
};

}  // namespace zarvolt::platform
