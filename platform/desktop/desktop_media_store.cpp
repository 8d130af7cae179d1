/*
 * Answers the Java call insertImage by checking its four arguments in order, passing the bitmap's
 * picture and title to the gallery, and turning the resulting file into an address string.
 */
#include "platform/desktop/desktop_media_store.h"

#include "platform/desktop/desktop_activity.h"
#include "platform/desktop/desktop_bitmap_factory.h"
#include "platform/desktop/desktop_gallery.h"
#include "platform/desktop/desktop_java_arguments.h"
#include "platform/log.h"

namespace zarvolt::platform {

std::optional<JavaValue> DesktopMediaStoreImages::callStatic(std::string_view method,
                                                             const Arguments& arguments,
                                                             DesktopJavaBridge& bridge) {
    if (method != "insertImage") {
        return std::nullopt;
    }
    const std::string member = std::string(className) + ".insertImage";
    expectArgumentCount(arguments, 4, member);
    const DesktopJavaObject& resolver =
        objectArgument<DesktopJavaObject>(arguments, 0, member, bridge);
    // Any Java object passes the lookup above, so the class name is what tells a content resolver
    // from, say, an activity.
    if (resolver.className() != DesktopActivityClass::contentResolverClassName) {
        throwIllegalArgument(arguments, member);
    }
    const auto& bitmap = objectArgument<DesktopBitmap>(arguments, 1, member, bridge);
    const std::string& title = stringArgument(arguments, 2, member);
    // The description must still be read as a string, but its value is dropped and does not reach
    // the gallery.
    stringArgument(arguments, 3, member);
    std::string error;
    const auto file = m_gallery.insert(bitmap.picture(), title, error);
    if (!file) {
        m_log.info("MediaStore: the picture \"" + title + "\" was not saved: " + error);
        // An empty JavaValue is Java's null, a valid result; nullopt would instead tell the bridge
        // that the method does not exist.
        return JavaValue();
    }
    return JavaValue(fileAddress(*file));
}

}  // namespace zarvolt::platform
