/*
 * Starts GStreamer on construction, then answers webcam names and opens feeds from one shared
 * device list. A feed uses m_webcams only while it is being built and keeps no reference to it.
 */
#include "modules/gstreamer_cameras/gstreamer_video_cameras.h"

#include "modules/gstreamer_cameras/gstreamer_feed.h"
#include "modules/gstreamer_cameras/gstreamer_init.h"

namespace zarvolt::platform {

GStreamerVideoCameras::GStreamerVideoCameras() {
    initGStreamer();
}

std::vector<std::string> GStreamerVideoCameras::webcamNames() {
    return m_webcams.names();
}

std::unique_ptr<CameraFeed> GStreamerVideoCameras::openFeed(const CameraSource& source,
                                                            CameraFeed::Pacing pacing) {
    return std::make_unique<GStreamerFeed>(source, m_webcams, pacing);
}

}  // namespace zarvolt::platform
