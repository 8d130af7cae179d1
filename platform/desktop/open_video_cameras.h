#pragma once

#include <memory>
#include <string>

#include "platform/desktop/video_cameras.h"

namespace zarvolt::platform {

// The program's GStreamer cameras, or null with `error` set to one line saying why there are none.
std::unique_ptr<VideoCameras> openVideoCameras(std::string& error);

}  // namespace zarvolt::platform
