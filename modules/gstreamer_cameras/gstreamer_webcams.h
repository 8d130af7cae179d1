#pragma once

#include <gst/gst.h>

#include <string>
#include <string_view>
#include <vector>

namespace zarvolt::platform {

// The webcams attached right now (GStreamer's device monitor, video sources), by display name.
// Each call probes anew, so a camera plugged in later is seen. The monitor is made at the first
// call: a run that only plays the test pattern or a file never probes.
class GStreamerWebcams {
public:
    GStreamerWebcams() = default;
    ~GStreamerWebcams();
    GStreamerWebcams(const GStreamerWebcams&) = delete;
    GStreamerWebcams& operator=(const GStreamerWebcams&) = delete;

    std::vector<std::string> names();
    // A new source element (v4l2src, pipewiresrc, ...) for the first webcam of that name, or null
    // when none is attached.
    GstElement* createSource(std::string_view name);

private:
    GstDeviceMonitor* monitor();

    GstDeviceMonitor* m_monitor = nullptr;
};

}  // namespace zarvolt::platform
