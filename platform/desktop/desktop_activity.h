#pragma once

#include "platform/desktop/desktop_java_class.h"

namespace zarvolt::platform {

class DesktopShareSheet;

// "android.app.Activity", the class of the engine's current activity: "getContentResolver" gives
// the app's content resolver, and "startActivity" with an ACTION_SEND intent (or a chooser over
// one) opens the desktop's share sheet on its text and stream. Any other intent finds no activity,
// as on a phone without an app for it.
class DesktopActivityClass : public DesktopJavaClass {
public:
    static constexpr std::string_view contentResolverClassName = "android.content.ContentResolver";

    explicit DesktopActivityClass(DesktopShareSheet& sheet) : m_sheet(sheet) {}

    std::optional<JavaValue> call(DesktopJavaObject& self, std::string_view method,
                                  const Arguments& arguments, DesktopJavaBridge& bridge) override;

private:
    DesktopShareSheet& m_sheet;
};

}  // namespace zarvolt::platform
