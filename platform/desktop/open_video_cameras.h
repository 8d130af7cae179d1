#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/desktop/video_cameras.h"

namespace zarvolt::platform {

// The GStreamer cameras of the module in `modules`, which is opened with the first and never
// closed; null without the module (missing, or not one), with `error` set to the one line that
// names it and says why.
std::unique_ptr<VideoCameras> openVideoCameras(const std::filesystem::path& modules,
                                               std::string& error);

}  // namespace zarvolt::platform
