/*
 * Answers two activity methods called through the Java bridge. An intent given to startActivity is
 * taken out of its chooser if it has one, checked to be a send, and reduced to a title, a text and
 * a picture for the share sheet. The whole request is built before the sheet opens, so a refused
 * intent leaves the sheet untouched.
 */
#include "platform/desktop/desktop_activity.h"

#include "platform/desktop/desktop_intent.h"
#include "platform/desktop/desktop_java_arguments.h"
#include "platform/desktop/desktop_share_sheet.h"

namespace zarvolt::platform {

namespace {

// The title a share sheet has when the app started the intent without a chooser.
constexpr std::string_view kUntitled = "Share";

ShareRequest requestOf(const DesktopIntent& started) {
    // A chooser without a target is not unwrapped; its own action then goes to the check below.
    const bool chooser = started.action == DesktopIntent::actionChooser && started.target;
    const DesktopIntent& intent = chooser ? *started.target : started;
    if (intent.action != DesktopIntent::actionSend) {
        throw JavaException(
            "android.content.ActivityNotFoundException: No Activity found to handle Intent { "
            "act=" +
            intent.action + " }");
    }
    ShareRequest request;
    request.title = chooser ? started.title : std::string(kUntitled);
    // Text and stream are each optional: a missing extra leaves its field of the request at the
    // default.
    if (const auto text = intent.textExtras.find(DesktopIntent::extraText);
        text != intent.textExtras.end()) {
        request.text = text->second;
    }
    if (const auto stream = intent.uriExtras.find(DesktopIntent::extraStream);
        stream != intent.uriExtras.end()) {
        request.picture = stream->second->file();
    }
    return request;
}

}  // namespace

std::optional<JavaValue> DesktopActivityClass::call(DesktopJavaObject& /*self*/,
                                                    std::string_view method,
                                                    const Arguments& arguments,
                                                    DesktopJavaBridge& bridge) {
    if (method == "getContentResolver") {
        expectArgumentCount(arguments, 0, "android.app.Activity.getContentResolver");
        return JavaValue(bridge.refer(
            std::make_shared<DesktopJavaObject>(std::string(contentResolverClassName))));
    }
    if (method == "startActivity") {
        constexpr std::string_view member = "android.app.Activity.startActivity";
        expectArgumentCount(arguments, 1, member);
        m_sheet.open(requestOf(objectArgument<DesktopIntent>(arguments, 0, member, bridge)));
        return JavaValue();
    }
    // No value at all means the method is not known here, unlike the default JavaValue that
    // startActivity gives back.
    return std::nullopt;
}

}  // namespace zarvolt::platform
