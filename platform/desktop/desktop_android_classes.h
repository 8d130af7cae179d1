#pragma once

#include "platform/desktop/png_codec.h"

namespace zarvolt::platform {

class DesktopGallery;
class DesktopJavaBridge;
class DesktopShareSheet;
class Log;

// What the Android classes of sharing and the gallery need on the desktop. All must outlive the
// bridge.
struct AndroidClassesSetup {
    PngCodec codec;
    DesktopGallery& gallery;
    DesktopShareSheet& sheet;
    Log& log;
};

// Adds to the bridge the classes the app's sharing and gallery saving call: the activity's
// content resolver and startActivity, BitmapFactory, the media store's images, File, Uri and
// Intent, so the same app code runs on the desktop as on a phone.
void addAndroidClasses(DesktopJavaBridge& bridge, const AndroidClassesSetup& setup);

}  // namespace zarvolt::platform
