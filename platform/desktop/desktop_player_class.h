#pragma once

#include <memory>

#include "platform/desktop/desktop_java_class.h"

namespace zarvolt::platform {

// The engine's player class, whose static "currentActivity" is the one activity of the run. Each
// read hands out a new handle on that same activity, so a caller may release what it read.
class DesktopPlayerClass : public DesktopJavaClass {
public:
    static constexpr std::string_view activityClassName = "android.app.Activity";

    DesktopPlayerClass();

    const std::shared_ptr<DesktopJavaObject>& activity() const { return m_activity; }

    std::optional<JavaValue> getStaticField(std::string_view field,
                                            DesktopJavaBridge& bridge) override;

private:
    std::shared_ptr<DesktopJavaObject> m_activity;
};

}  // namespace zarvolt::platform
