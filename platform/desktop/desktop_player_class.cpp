/*
 * Creates one activity object with the class and keeps shared ownership of it, so releasing a
 * handle from getStaticField leaves the activity alive for the next read.
 */
#include "platform/desktop/desktop_player_class.h"

#include "platform/desktop/desktop_java_bridge.h"

namespace zarvolt::platform {

DesktopPlayerClass::DesktopPlayerClass()
    : m_activity(std::make_shared<DesktopJavaObject>(std::string(activityClassName))) {}

std::optional<JavaValue> DesktopPlayerClass::getStaticField(std::string_view field,
                                                            DesktopJavaBridge& bridge) {
    if (field != "currentActivity") {
        return std::nullopt;
    }
    return JavaValue(bridge.refer(m_activity));
}

}  // namespace zarvolt::platform
