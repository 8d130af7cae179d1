/*
 * Opens a route through the Java bridge to a static plugin method and reads preference strings
 * over it. init() must run first, since it obtains the activity and the class handle that
 * getPreferences() passes on with each call. Without a Java bridge both do nothing beyond one info
 * line.
 */
#include "app/core/v_shared_preferences.h"

#include "engine/data/field_declarations.h"
#include "platform/contract.h"
#include "platform/java_bridge.h"
#include "platform/log.h"
#include "platform/services.h"

namespace zarvolt::app {

void VSharedPreferences::init() {
    platform::JavaBridge* java = bridge();
    if (!java) {
        log().info(
            "VSharedPreferences: this platform has no Java bridge; the Android preference "
            "bridge stays closed");
        return;
    }
    const platform::JavaClassHandle player = java->findClass(platform::JavaBridge::playerClassName);
    const platform::JavaValue activity =
        java->getStaticField(player, "currentActivity", platform::JavaType::Object);
    // The player class is needed only to read the one static field, so its handle is given back
    // here.
    java->release(player);
    m_activity = activity.get<platform::JavaObjectHandle>()
                     ? *activity.get<platform::JavaObjectHandle>()
                     : platform::JavaObjectHandle{};
    // Assigned last: if a bridge call throws during the first init(), m_clazz stays empty and
    // getPreferences() still treats the bridge as unopened.
    m_clazz = java->findClass(pluginClassName);
}

std::optional<std::string> VSharedPreferences::getPreferences(std::string_view key) {
    platform::JavaBridge* java = bridge();
    if (!java) {
        return std::nullopt;
    }
    if (m_clazz.empty()) {
        platform::contractFailed(&log(), "VSharedPreferences: getPreferences before init()");
        return std::nullopt;
    }
    const platform::JavaValue value =
        java->callStatic(m_clazz, "getVar", platform::JavaType::String,
                         {platform::JavaValue(m_activity), platform::JavaValue(std::string(key))});
    // A result that is not a string gives a null pointer and so no value; an empty string still
    // counts as one.
    const std::string* text = value.get<std::string>();
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

platform::JavaBridge* VSharedPreferences::bridge() const {
    return services().java;
}

void declareFields(engine::ComponentFields<VSharedPreferences>& fields) {
    (void)fields;
}

}  // namespace zarvolt::app
