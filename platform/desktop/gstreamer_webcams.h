#pragma once

#include <gst/gst.h>

#include <string>
#include <string_view>
#include <vector>

namespace zarvolt::platform {

// The webcams attached right now (GStreamer's device monitor, video sources), by display name.
// Each call probes anew, so a camera plugged in later is seen.
class GStreamerWebcams {
public:
    GStreamerWebcams();
    ~GStreamerWebcams();
    GStreamerWebcams(const GStreamerWebcams&) = delete;
    GStreamerWebcams& operator=(const GStreamerWebcams&) = delete;

    std::vector<std::string> names();
    // A new source element (v4l2src, pipewiresrc, ...) for the first webcam of that name, or null
    // when none is attached.
    GstElement* createSource(std::string_view name);

private:
    GstDeviceMonitor* m_monitor;
};

}  // namespace zarvolt::platform
