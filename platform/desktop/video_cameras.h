#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/camera_feed.h"
#include "platform/desktop/camera_source.h"

namespace zarvolt::platform {

// The cameras GStreamer serves: webcams, the test pattern, videos and pictures other than PNG.
class VideoCameras {
public:
    virtual ~VideoCameras() = default;

    // The webcams attached now, by display name; each call probes anew, so one plugged in later is
    // seen.
    virtual std::vector<std::string> webcamNames() = 0;
    // Starts at once; a feed that cannot start says why through its failure().
    virtual std::unique_ptr<CameraFeed> openFeed(const CameraSource& source,
                                                 CameraFeed::Pacing pacing) = 0;
};

// Makes the GStreamer cameras, or sets `error` to one line saying why there are none.
using VideoCamerasOpener = std::function<std::unique_ptr<VideoCameras>(std::string& error)>;

// The GStreamer module's entry: new cameras, which the caller owns.
using MakeVideoCameras = VideoCameras*();
inline constexpr const char* kVideoCamerasModule = "gstreamer_cameras";
inline constexpr const char* kMakeVideoCamerasEntry = "zarvolt_make_video_cameras";

}  // namespace zarvolt::platform
