#include "modules/gstreamer_cameras/gstreamer_feed.h"

#include <filesystem>
#include <utility>

#include "modules/gstreamer_cameras/gstreamer_picture.h"

namespace zarvolt::platform {

// The source element and what turns its output into RGBA pictures, starting at the element
// named "head"; no source when there is no such camera. Every source but a webcam can run on
// game time.
struct FeedRecipe {
    GstElement* source = nullptr;
    std::string processing;
    bool loops = false;
    bool still = false;
    bool live = true;
};

namespace {

// The platform's default size and rate, where the source lets us choose.
constexpr const char* testPattern =
    "capsfilter name=head caps=\"video/x-raw,width=1280,height=720,framerate=30/1\" ! videoconvert";
constexpr const char* decodedVideo = "decodebin name=head ! videoconvert";
// A still picture is converted once, then repeated; it needs few repeats, since each one costs
// a copy and an upload. On game time only the first is taken.
std::string stillPicture(bool live) {
    return std::string(
               "decodebin name=head ! videoconvert ! video/x-raw,format=RGBA ! "
               "imagefreeze is-live=") +
           (live ? "true" : "false") + " ! video/x-raw,framerate=10/1";
}

std::string takeErrorText(GstMessage* message) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    std::string text = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    g_free(debug);
    return text;
}

GstElement* makeElement(const char* factory) {
    return gst_element_factory_make(factory, nullptr);
}

GstElement* makeFileSource(const std::filesystem::path& path) {
    GstElement* source = makeElement("filesrc");
    g_object_set(source, "location", path.c_str(), nullptr);
    return source;
}

GstElement* makeTestPattern(bool live) {
    GstElement* source = makeElement("videotestsrc");
    g_object_set(source, "is-live", live ? TRUE : FALSE, nullptr);
    gst_util_set_object_arg(G_OBJECT(source), "pattern", "ball");
    return source;
}

// The built-in picture is ours to decode, and so is "none": neither has a recipe.
FeedRecipe recipeFor(const CameraSource& source, GStreamerWebcams& webcams, bool onGameTime) {
    using Kind = CameraSource::Kind;
    const bool live = !onGameTime;
    switch (source.kind) {
        case Kind::TestPattern:
            return {makeTestPattern(live), testPattern, false, false, live};
        case Kind::File:
            if (isPictureFile(source.name)) {
                return {makeFileSource(source.name), stillPicture(live), false, true, live};
            }
            return {makeFileSource(source.name), decodedVideo, true, false, live};
        case Kind::Webcam:
            return {webcams.createSource(source.name), decodedVideo};
        case Kind::Builtin:
        case Kind::None:
            break;
    }
    return {};
}

}  // namespace

GStreamerFeed::GStreamerFeed(const CameraSource& source, GStreamerWebcams& webcams, Pacing pacing) {
    FeedRecipe recipe = recipeFor(source, webcams, pacing == Pacing::GameTime);
    if (recipe.source == nullptr) {
        m_failure = "no such camera is attached";
        return;
    }
    m_loops = recipe.loops;
    m_still = recipe.still;
    start(recipe);
}

GStreamerFeed::~GStreamerFeed() {
    stop();
}

void GStreamerFeed::stop() {
    m_gameTime.reset();
    if (m_pipeline != nullptr) {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(std::exchange(m_pipeline, nullptr));
    }
}

// A still picture is taken once, so what the pipeline holds for its repeats (the picture decoded
// and again converted, the threads) goes once it is: megabytes for nothing while the game shows it.
void GStreamerFeed::tookTheStill() {
    m_tookStill = true;
    stop();
}

bool GStreamerFeed::takePicture(double playedSeconds, PixelImage& current) {
    if (m_gameTime == nullptr) {
        // A still picture's repeats are the same picture: taking one would only have it uploaded
        // and drawn again.
        if (m_still && m_tookStill) {
            return false;
        }
        if (!m_slot.takeInto(current)) {
            return false;
        }
        if (m_still) {
            tookTheStill();
        }
        return true;
    }
    if (m_failure) {
        return false;
    }
    const bool took = m_gameTime->takePictureDueAt(playedSeconds, current,
                                                   [this] { return failure().has_value(); });
    if (!m_failure) {
        m_failure = m_gameTime->failure();
    }
    if (took && m_still) {
        tookTheStill();
    }
    return took;
}

void GStreamerFeed::start(const FeedRecipe& recipe) {
    GstElement* source = recipe.source;
    GError* error = nullptr;
    const std::string description = recipe.processing + " ! appsink name=sink";
    GstElement* processing = gst_parse_bin_from_description(description.c_str(), FALSE, &error);
    // A description with mistakes may still give a bin, so the error decides.
    if (error != nullptr || processing == nullptr) {
        m_failure = error != nullptr ? error->message : "the pipeline could not be built";
        g_clear_error(&error);
        gst_clear_object(&processing);
        gst_object_unref(gst_object_ref_sink(source));
        return;
    }
    m_pipeline = gst_pipeline_new(nullptr);
    gst_bin_add_many(GST_BIN(m_pipeline), source, processing, nullptr);
    GstElement* head = gst_bin_get_by_name(GST_BIN(processing), "head");
    const bool linked = head != nullptr && gst_element_link(source, head);
    gst_clear_object(&head);
    if (!linked) {
        m_failure = "the source would not link to its decoder";
        return;
    }

    GstElement* sink = gst_bin_get_by_name(GST_BIN(processing), "sink");
    GstCaps* rgba = gst_caps_from_string("video/x-raw,format=RGBA");
    g_object_set(sink, "caps", rgba, nullptr);
    gst_caps_unref(rgba);
    if (recipe.live) {
        // One queued picture at most: the main thread wants the newest, never a backlog.
        g_object_set(sink, "max-buffers", 1u, "drop", TRUE, nullptr);
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = &GStreamerFeed::onNewSample;
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    } else {
        // The pipeline waits for the main thread to take each picture, and never for the clock.
        g_object_set(sink, "max-buffers", 2u, "drop", FALSE, "sync", FALSE, nullptr);
        GameTimeSink::Options options;
        options.loops = recipe.loops;
        options.still = recipe.still;
        m_gameTime = std::make_unique<GameTimeSink>(m_pipeline, GST_APP_SINK(sink), options);
    }
    gst_object_unref(sink);

    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        failure();
        if (!m_failure) {
            m_failure = "the pipeline would not start";
        }
    }
}

const std::optional<std::string>& GStreamerFeed::failure() {
    if (m_pipeline == nullptr) {
        return m_failure;
    }
    GstBus* bus = gst_element_get_bus(m_pipeline);
    while (!m_failure) {
        // On game time the sink sees the end of the pictures itself.
        const int ends = m_gameTime != nullptr ? 0 : GST_MESSAGE_EOS;
        GstMessage* message =
            gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_ERROR | ends));
        if (message == nullptr) {
            break;
        }
        handle(message);
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    return m_failure;
}

void GStreamerFeed::handle(GstMessage* message) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        m_failure = takeErrorText(message);
    } else if (!m_loops) {
        m_failure = "the feed ended";
    } else if (!gst_element_seek_simple(
                   m_pipeline, GST_FORMAT_TIME,
                   static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0)) {
        m_failure = "the video ended and would not start over";
    }
}

GstFlowReturn GStreamerFeed::onNewSample(GstAppSink* sink, gpointer feed) {
    auto* self = static_cast<GStreamerFeed*>(feed);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (sample == nullptr) {
        return GST_FLOW_OK;
    }
    self->m_slot.publish([sample](PixelImage& into) { return copyPicture(sample, into); });
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

}  // namespace zarvolt::platform
