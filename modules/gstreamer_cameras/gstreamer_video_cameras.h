#pragma once

#include "modules/gstreamer_cameras/gstreamer_webcams.h"
#include "platform/desktop/video_cameras.h"

namespace zarvolt::platform {

// Each feed a pipeline of its own, converted to RGBA; GStreamer is started with the first.
class GStreamerVideoCameras : public VideoCameras {
public:
    GStreamerVideoCameras();

    std::vector<std::string> webcamNames() override;
    std::unique_ptr<CameraFeed> openFeed(const CameraSource& source,
                                         CameraFeed::Pacing pacing) override;

private:
    GStreamerWebcams m_webcams;
};

}  // namespace zarvolt::platform
