#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/desktop_file_uri.h"
#include "platform/desktop/desktop_java_class.h"

namespace zarvolt::platform {

// An "android.content.Intent": an action, a type, extras of text or of a URI, and for a chooser
// the intent it offers and its title.
class DesktopIntent : public DesktopJavaObject {
public:
    static constexpr std::string_view className = "android.content.Intent";
    static constexpr std::string_view actionSend = "android.intent.action.SEND";
    static constexpr std::string_view actionChooser = "android.intent.action.CHOOSER";
    static constexpr std::string_view extraText = "android.intent.extra.TEXT";
    static constexpr std::string_view extraStream = "android.intent.extra.STREAM";

    DesktopIntent() : DesktopJavaObject(std::string(className)) {}

    std::string action;
    std::string type;
    std::map<std::string, std::string, std::less<>> textExtras;
    std::map<std::string, std::shared_ptr<DesktopUri>, std::less<>> uriExtras;
    // A chooser's.
    std::shared_ptr<DesktopIntent> target;
    std::string title;
};

// "android.content.Intent": made with no arguments; the static string fields "ACTION_SEND",
// "EXTRA_TEXT" and "EXTRA_STREAM"; "setAction", "setType" and "putExtra"(name, text or URI), each
// answering the intent; static "createChooser"(intent, title).
class DesktopIntentClass : public DesktopJavaClass {
public:
    std::optional<JavaValue> getStaticField(std::string_view field,
                                            DesktopJavaBridge& bridge) override;
    std::optional<JavaValue> callStatic(std::string_view method, const Arguments& arguments,
                                        DesktopJavaBridge& bridge) override;
    std::shared_ptr<DesktopJavaObject> construct(const Arguments& arguments,
                                                 DesktopJavaBridge& bridge) override;
    std::optional<JavaValue> call(DesktopJavaObject& self, std::string_view method,
                                  const Arguments& arguments, DesktopJavaBridge& bridge) override;
};

}  // namespace zarvolt::platform
