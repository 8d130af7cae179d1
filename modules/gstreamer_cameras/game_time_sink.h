#pragma once

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/pixel_image.h"

namespace zarvolt::platform {

// The pictures of a pipeline that runs only as fast as they are taken: the main thread pulls its
// appsink as game time reaches each picture's running time, so a headless run shows the same
// picture at the same game time on every run, on a fast machine or a slow one.
class GameTimeSink {
public:
    // The real time a wait for a due picture is counted on: a pipeline makes its pictures on its
    // own threads, as fast as the machine lets it. A test puts in a clock of its own and looks at
    // the sink without blocking, so giving up takes no real time.
    struct WaitClock {
        std::function<gint64()> nowMicroseconds = g_get_monotonic_time;
        // How long one look at the sink may block.
        GstClockTime slice = 20 * GST_MSECOND;
    };
    struct Options {
        // A video starts over at its end, its pictures' times going on from there.
        bool loops = false;
        // A still picture never changes: only its first picture is taken.
        bool still = false;
        // How long to wait for a picture that is due before the feed is given up.
        double waitSeconds = 10;
        WaitClock clock;
    };
    // Whether the pipeline has failed meanwhile; asked while waiting, so an error ends the wait.
    using Failed = std::function<bool()>;

    // `pipeline` must outlive the sink; `sink` is the pipeline's appsink, set to keep pictures
    // without dropping any and without waiting for the clock.
    GameTimeSink(GstElement* pipeline, GstAppSink* sink, Options options);
    ~GameTimeSink();
    GameTimeSink(const GameTimeSink&) = delete;
    GameTimeSink& operator=(const GameTimeSink&) = delete;

    // Takes into `current` the newest picture due after `seconds` of play, waiting for it if the
    // pipeline has not made it yet; false when no new picture is due or the feed has stopped.
    bool takePictureDueAt(double seconds, PixelImage& current, const Failed& failed);
    // Why the feed stopped, when the sink itself found it: the end of a source that does not
    // loop, or a due picture that did not come in time.
    const std::optional<std::string>& failure() const { return m_failure; }

private:
    bool pullNext(const Failed& failed);
    bool startOver();

    GstElement* m_pipeline;
    GstAppSink* m_sink;
    Options m_options;
    // The next picture, pulled but not yet due, and its time on the game's timeline.
    GstSample* m_pending = nullptr;
    GstClockTime m_pendingTime = 0;
    // Where the pictures since the last start over begin, and where the last one pulled ends.
    GstClockTime m_offset = 0;
    GstClockTime m_end = 0;
    bool m_tookStill = false;
    std::optional<std::string> m_failure;
};

}  // namespace zarvolt::platform
