#pragma once

#include "platform/desktop/desktop_java_class.h"

namespace zarvolt::platform {

class DesktopGallery;
class Log;

// "android.provider.MediaStore$Images$Media": static "insertImage"(content resolver, bitmap,
// title, description) puts the bitmap into the desktop's gallery as a PNG named after the title
// and answers the new file's address; a picture that cannot be written answers null, with the
// reason in an info line.
class DesktopMediaStoreImages : public DesktopJavaClass {
public:
    static constexpr std::string_view className = "android.provider.MediaStore$Images$Media";

    DesktopMediaStoreImages(DesktopGallery& gallery, Log& log) : m_gallery(gallery), m_log(log) {}

    std::optional<JavaValue> callStatic(std::string_view method, const Arguments& arguments,
                                        DesktopJavaBridge& bridge) override;

private:
    DesktopGallery& m_gallery;
    Log& m_log;
};

}  // namespace zarvolt::platform
