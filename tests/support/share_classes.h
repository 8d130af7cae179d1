#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_java_bridge.h"

namespace zarvolt::test {

// What the Android classes of sharing saw and answer.
struct ShareClasses {
    // insertImage's answer: the new entry's address, or null.
    std::optional<std::string> galleryAnswer = "content://media/external/images/media/1";
    // The bytes decodeByteArray was given last.
    std::vector<std::uint8_t> decodedBytes;
};

// Defines on the fake bridge the classes sharing and the gallery call, beside the activity's
// class that defineAndroidClasses made: Intent (its three static fields, setters answering null,
// static createChooser), Uri (static fromFile), File ("exists" looks at the real file system),
// the activity's getContentResolver and startActivity, BitmapFactory (static decodeByteArray) and
// the media store's static insertImage, answering `classes.galleryAnswer`. `classes` must outlive
// the bridge.
void defineShareClasses(platform::FakeJavaBridge& java, ShareClasses& classes);

}  // namespace zarvolt::test
