/*
 * Pulls samples from an appsink one at a time, puts each on a timeline that keeps growing across
 * loops, and copies out those whose time has come. takePictureDueAt drives it: pullNext fills
 * m_pending, and at the end of the stream startOver seeks to zero and raises m_offset to m_end. A
 * sample not yet due stays in m_pending for a later call. Once m_failure is set or a still has
 * been taken, nothing more is pulled.
 */
#include "modules/gstreamer_cameras/game_time_sink.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "modules/gstreamer_cameras/gstreamer_picture.h"

namespace zarvolt::platform {
namespace {

GstClockTime runningTime(GstSample* sample) {
    const GstBuffer* buffer = gst_sample_get_buffer(sample);
    const GstClockTime timestamp = buffer != nullptr ? GST_BUFFER_PTS(buffer) : GST_CLOCK_TIME_NONE;
    if (!GST_CLOCK_TIME_IS_VALID(timestamp)) {
        // Without a timestamp the picture counts as due from the start of the current round.
        return 0;
    }
    const GstClockTime running =
        gst_segment_to_running_time(gst_sample_get_segment(sample), GST_FORMAT_TIME, timestamp);
    return GST_CLOCK_TIME_IS_VALID(running) ? running : timestamp;
}

GstClockTime durationOf(GstSample* sample) {
    const GstBuffer* buffer = gst_sample_get_buffer(sample);
    const GstClockTime duration = buffer != nullptr ? GST_BUFFER_DURATION(buffer) : 0;
    return GST_CLOCK_TIME_IS_VALID(duration) ? duration : 0;
}

std::string secondsText(double seconds) {
    const long whole = std::lround(seconds);
    return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
}

}  // namespace

GameTimeSink::GameTimeSink(GstElement* pipeline, GstAppSink* sink, Options options)
    : m_pipeline(pipeline), m_sink(GST_APP_SINK(gst_object_ref(sink))), m_options(options) {}

GameTimeSink::~GameTimeSink() {
    if (m_pending != nullptr) {
        gst_sample_unref(m_pending);
    }
    gst_object_unref(m_sink);
}

bool GameTimeSink::takePictureDueAt(double seconds, PixelImage& current, const Failed& failed) {
    // Negative play time counts as zero; 0.5 seconds becomes 500000000 nanoseconds.
    const auto due = static_cast<GstClockTime>(std::llround(std::max(seconds, 0.0) * GST_SECOND));
    bool took = false;
    // Each due picture is copied out at once: the appsink changes a sample still held when the
    // next one's caps come, as they do after starting over.
    while (!m_failure && !m_tookStill) {
        if (m_pending == nullptr && !pullNext(failed)) {
            break;
        }
        if (m_pendingTime > due) {
            break;
        }
        // Stays true once one copy has worked, even if a later picture in the same call cannot be
        // read.
        took = copyPicture(m_pending, current) || took;
        gst_sample_unref(std::exchange(m_pending, nullptr));
        m_tookStill = m_options.still;
    }
    return took;
}

bool GameTimeSink::pullNext(const Failed& failed) {
    // The deadline is set once per call, so starting over inside the loop does not extend it.
    const WaitClock& clock = m_options.clock;
    const gint64 giveUp =
        clock.nowMicroseconds() + std::llround(m_options.waitSeconds * G_TIME_SPAN_SECOND);
    while (true) {
        if (GstSample* sample = gst_app_sink_try_pull_sample(m_sink, clock.slice)) {
            m_pending = sample;
            // Running time begins at zero again after each flushing seek: with m_offset at 4 s, a
            // picture at 0.5 s is due at 4.5 s.
            m_pendingTime = m_offset + runningTime(sample);
            m_end = std::max(m_end, m_pendingTime + durationOf(sample));
            return true;
        }
        if (gst_app_sink_is_eos(m_sink)) {
            if (!startOver()) {
                return false;
            }
            continue;
        }
        if (failed()) {
            return false;
        }
        if (clock.nowMicroseconds() > giveUp) {
            m_failure = "no picture came within " + secondsText(m_options.waitSeconds);
            return false;
        }
    }
}

bool GameTimeSink::startOver() {
    if (!m_options.loops) {
        m_failure = "the feed ended";
        return false;
    }
    // A video without a picture would start over for ever.
    if (m_end == m_offset) {
        m_failure = "the video holds no picture";
        return false;
    }
    m_offset = m_end;
    if (!gst_element_seek_simple(
            m_pipeline, GST_FORMAT_TIME,
            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0)) {
        m_failure = "the video ended and would not start over";
        return false;
    }
    return true;
}

}  // namespace zarvolt::platform
