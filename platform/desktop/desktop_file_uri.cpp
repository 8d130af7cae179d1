/*
 * Stands in for Java's file and URI classes, so that a path can be made into a file, tested and
 * turned into a URI. The bridge routes calls here by class name, and names not handled give
 * nothing back.
 */
#include "platform/desktop/desktop_file_uri.h"

#include <system_error>

#include "platform/desktop/desktop_java_arguments.h"

namespace zarvolt::platform {

std::shared_ptr<DesktopJavaObject> DesktopFileClass::construct(const Arguments& arguments,
                                                               DesktopJavaBridge& /*bridge*/) {
    expectArgumentCount(arguments, 1, "java.io.File.<init>");
    return std::make_shared<DesktopFile>(stringArgument(arguments, 0, "java.io.File.<init>"));
}

std::optional<JavaValue> DesktopFileClass::call(DesktopJavaObject& self, std::string_view method,
                                                const Arguments& arguments,
                                                DesktopJavaBridge& /*bridge*/) {
    if (method != "exists") {
        return std::nullopt;
    }
    expectArgumentCount(arguments, 0, "java.io.File.exists");
    // The overload with an error code does not throw: a path that cannot be examined counts as not
    // existing.
    std::error_code ignored;
    return JavaValue(std::filesystem::exists(static_cast<DesktopFile&>(self).path(), ignored));
}

std::optional<JavaValue> DesktopUriClass::callStatic(std::string_view method,
                                                     const Arguments& arguments,
                                                     DesktopJavaBridge& bridge) {
    if (method != "fromFile") {
        return std::nullopt;
    }
    constexpr std::string_view member = "android.net.Uri.fromFile";
    expectArgumentCount(arguments, 1, member);
    const DesktopFile& file = objectArgument<DesktopFile>(arguments, 0, member, bridge);
    // The URI takes its own copy of the path, so it stays valid after the file's handle is
    // released.
    return JavaValue(bridge.refer(std::make_shared<DesktopUri>(file.path())));
}

}  // namespace zarvolt::platform
