#pragma once

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <memory>
#include <optional>
#include <string>

#include "modules/gstreamer_cameras/game_time_sink.h"
#include "modules/gstreamer_cameras/gstreamer_webcams.h"
#include "modules/gstreamer_cameras/latest_frame_slot.h"
#include "platform/desktop/camera_feed.h"
#include "platform/desktop/camera_source.h"
#include "platform/pixel_image.h"

namespace zarvolt::platform {

struct FeedRecipe;

// One running pipeline: a source, decoding and conversion to RGBA, and an appsink whose pictures
// reach the main thread through a LatestFrameSlot as they come, or on game time through a
// GameTimeSink.
class GStreamerFeed : public CameraFeed {
public:
    // Starts at once; a feed that cannot start says why through failure().
    GStreamerFeed(const CameraSource& source, GStreamerWebcams& webcams, Pacing pacing);
    // Stops the pipeline and waits for its threads.
    ~GStreamerFeed() override;
    GStreamerFeed(const GStreamerFeed&) = delete;
    GStreamerFeed& operator=(const GStreamerFeed&) = delete;

    bool takePicture(double playedSeconds, PixelImage& current) override;
    // Reads what the pipeline reported since the last call: an error, the end of a live source.
    const std::optional<std::string>& failure() override;

private:
    void start(const FeedRecipe& recipe);
    void stop();
    void tookTheStill();
    void handle(GstMessage* message);
    static GstFlowReturn onNewSample(GstAppSink* sink, gpointer feed);

    GstElement* m_pipeline = nullptr;
    // A video file starts over at its end; every other source is meant to run for ever.
    bool m_loops = false;
    bool m_still = false;
    bool m_tookStill = false;
    std::optional<std::string> m_failure;
    LatestFrameSlot m_slot;
    std::unique_ptr<GameTimeSink> m_gameTime;
};

}  // namespace zarvolt::platform
