/*
 * Registers the desktop's versions of the Android classes with the Java bridge, each under its
 * Android name. The activity, the bitmap factory and the media store get the parts of the setup
 * they work on; the others are built without arguments.
 */
#include "platform/desktop/desktop_android_classes.h"

#include "platform/desktop/desktop_activity.h"
#include "platform/desktop/desktop_bitmap_factory.h"
#include "platform/desktop/desktop_file_uri.h"
#include "platform/desktop/desktop_intent.h"
#include "platform/desktop/desktop_java_bridge.h"
#include "platform/desktop/desktop_media_store.h"
#include "platform/desktop/desktop_player_class.h"

namespace zarvolt::platform {

void addAndroidClasses(DesktopJavaBridge& bridge, const AndroidClassesSetup& setup) {
    bridge.addClass(std::string(DesktopPlayerClass::activityClassName),
                    std::make_unique<DesktopActivityClass>(setup.sheet));
    // DesktopActivityClass names the resolver object it creates with this same constant, so that
    // object and the class registered here match. The plain base class is used, with no methods
    // added.
    bridge.addClass(std::string(DesktopActivityClass::contentResolverClassName),
                    std::make_unique<DesktopJavaClass>());
    bridge.addClass(std::string(DesktopBitmapFactory::className),
                    std::make_unique<DesktopBitmapFactory>(setup.codec));
    // The bitmap, too, needs only a registered name and the plain base class.
    bridge.addClass(std::string(DesktopBitmap::className), std::make_unique<DesktopJavaClass>());
    bridge.addClass(std::string(DesktopMediaStoreImages::className),
                    std::make_unique<DesktopMediaStoreImages>(setup.gallery, setup.log));
    bridge.addClass(std::string(DesktopFile::className), std::make_unique<DesktopFileClass>());
    bridge.addClass(std::string(DesktopUri::className), std::make_unique<DesktopUriClass>());
    bridge.addClass(std::string(DesktopIntent::className), std::make_unique<DesktopIntentClass>());
}

}  // namespace zarvolt::platform
