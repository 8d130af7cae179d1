#pragma once

#include <filesystem>

namespace zarvolt::platform {

// Whether the folder of device nodes holds a video device (video0, ...). Every webcam a desktop
// offers, through V4L2, PipeWire or libcamera, is one, so without any there is no webcam to list
// and GStreamer need not be started to find that out. A folder that cannot be read may hold some.
bool hasVideoDevices(const std::filesystem::path& devices);

}  // namespace zarvolt::platform
