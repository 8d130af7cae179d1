#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "platform/java_value.h"

namespace zarvolt::platform {
class JavaBridge;
}

namespace zarvolt::app {

// The Android preference bridge: reads a string by key through the maker's plugin class over the
// platform's Java bridge. Nothing is caught here: an error of the bridge (a missing class, field
// or method, an exception inside "getVar") passes to the caller as platform::JavaException.
class VSharedPreferences : public engine::Component {
public:
    static constexpr std::string_view pluginClassName = "com.tulmo.mylibrary.Clazz";

    // Takes the current activity from the engine's player class, then opens the plugin class.
    // On a platform without a Java bridge the bridge stays closed, with one info line.
    void init();
    // The plugin's value for `key`; no string when it has none or the bridge is closed.
    std::optional<std::string> getPreferences(std::string_view key);

    platform::JavaObjectHandle activity() const { return m_activity; }
    platform::JavaClassHandle clazz() const { return m_clazz; }

private:
    platform::JavaBridge* bridge() const;

    platform::JavaObjectHandle m_activity;
    platform::JavaClassHandle m_clazz;
};

// Scene data adds it; it has no fields of its own to set.
void declareFields(engine::ComponentFields<VSharedPreferences>& fields);

}  // namespace zarvolt::app
