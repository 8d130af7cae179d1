#include "platform/desktop/open_video_cameras.h"

#include "platform/desktop/gstreamer_video_cameras.h"

namespace zarvolt::platform {

std::unique_ptr<VideoCameras> openVideoCameras(std::string&) {
    return std::make_unique<GStreamerVideoCameras>();
}

}  // namespace zarvolt::platform
