#pragma once

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/camera_source.h"
#include "platform/desktop/game_time_sink.h"
#include "platform/desktop/gstreamer_webcams.h"
#include "platform/desktop/latest_frame_slot.h"
#include "platform/pixel_image.h"

namespace zarvolt::platform {

struct FeedRecipe;

// One running pipeline: a source, decoding and conversion to RGBA, and an appsink whose pictures
// reach the main thread through a LatestFrameSlot as they come, or on game time through a
// GameTimeSink.
class GStreamerFeed {
public:
    // Real time: the newest picture whenever it came. Game time: the picture due after the time
    // played, waited for (a webcam cannot wait, so it stays on real time).
    enum class Pacing { RealTime, GameTime };

    // Starts at once; a feed that cannot start says why through failure().
    GStreamerFeed(const CameraSource& source, const std::filesystem::path& builtinPicture,
                  GStreamerWebcams& webcams, Pacing pacing = Pacing::RealTime);
    // Stops the pipeline and waits for its threads.
    ~GStreamerFeed();
    GStreamerFeed(const GStreamerFeed&) = delete;
    GStreamerFeed& operator=(const GStreamerFeed&) = delete;

    // Main thread. Takes a picture newer than the last taken one into `current`: on game time the
    // one due after `playedSeconds` since the feed started.
    bool takePicture(double playedSeconds, PixelImage& current);
    // Main thread. Reads what the pipeline reported since the last call; once the feed has stopped
    // for good (an error, the end of a live source), why.
    const std::optional<std::string>& failure();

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
