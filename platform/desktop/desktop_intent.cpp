/*
 * Provides the intents that scripts fill in step by step: one is constructed empty, given an
 * action, a type and extras, and may then be wrapped in a chooser. The setters change the object
 * in place and return a handle to it, so calls can be chained. Intents and URIs held by another
 * intent are shared rather than copied.
 */
#include "platform/desktop/desktop_intent.h"

#include "platform/desktop/desktop_java_arguments.h"

namespace zarvolt::platform {

namespace {

std::string member(std::string_view method) {
    return std::string(DesktopIntent::className) + "." + std::string(method);
}

void putExtra(DesktopIntent& intent, const JavaBridge::Arguments& arguments,
              DesktopJavaBridge& bridge) {
    const std::string where = member("putExtra");
    expectArgumentCount(arguments, 2, where);
    const std::string& name = stringArgument(arguments, 0, where);
    // Text is tried first; anything else must be a handle to a URI, or objectArgument throws.
    // Setting a name again replaces its earlier value of the same kind.
    if (const std::string* text = arguments[1].get<std::string>()) {
        intent.textExtras.insert_or_assign(name, *text);
        return;
    }
    auto& uri = objectArgument<DesktopUri>(arguments, 1, where, bridge);
    // Sharing ownership keeps the URI alive in the intent after the caller releases its own
    // handle.
    intent.uriExtras.insert_or_assign(name,
                                      std::static_pointer_cast<DesktopUri>(uri.shared_from_this()));
}

}  // namespace

std::optional<JavaValue> DesktopIntentClass::getStaticField(std::string_view field,
                                                            DesktopJavaBridge& /*bridge*/) {
    if (field == "ACTION_SEND") {
        return JavaValue(std::string(DesktopIntent::actionSend));
    }
    if (field == "EXTRA_TEXT") {
        return JavaValue(std::string(DesktopIntent::extraText));
    }
    if (field == "EXTRA_STREAM") {
        return JavaValue(std::string(DesktopIntent::extraStream));
    }
    return std::nullopt;
}

std::optional<JavaValue> DesktopIntentClass::callStatic(std::string_view method,
                                                        const Arguments& arguments,
                                                        DesktopJavaBridge& bridge) {
    if (method != "createChooser") {
        return std::nullopt;
    }
    const std::string where = member(method);
    expectArgumentCount(arguments, 2, where);
    auto& target = objectArgument<DesktopIntent>(arguments, 0, where, bridge);
    auto chooser = std::make_shared<DesktopIntent>();
    chooser->action = DesktopIntent::actionChooser;
    // The chooser holds the same intent, not a snapshot, so later changes to the target show
    // through it.
    chooser->target = std::static_pointer_cast<DesktopIntent>(target.shared_from_this());
    chooser->title = stringArgument(arguments, 1, where);
    // The handle is made last, so a bad title throws without leaving an entry in the bridge.
    return JavaValue(bridge.refer(std::move(chooser)));
}

std::shared_ptr<DesktopJavaObject> DesktopIntentClass::construct(const Arguments& arguments,
                                                                 DesktopJavaBridge& /*bridge*/) {
    expectArgumentCount(arguments, 0, member("<init>"));
    return std::make_shared<DesktopIntent>();
}

std::optional<JavaValue> DesktopIntentClass::call(DesktopJavaObject& self, std::string_view method,
                                                  const Arguments& arguments,
                                                  DesktopJavaBridge& bridge) {
    auto& intent = static_cast<DesktopIntent&>(self);
    if (method == "setAction" || method == "setType") {
        // The conditional picks which field the assignment writes to.
        expectArgumentCount(arguments, 1, member(method));
        (method == "setAction" ? intent.action : intent.type) =
            stringArgument(arguments, 0, member(method));
    } else if (method == "putExtra") {
        putExtra(intent, arguments, bridge);
    } else {
        return std::nullopt;
    }
    // Each call hands out a new handle to the same intent, and each needs its own release.
    return JavaValue(bridge.refer(intent.shared_from_this()));
}

}  // namespace zarvolt::platform
