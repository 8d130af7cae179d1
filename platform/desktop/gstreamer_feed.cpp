/*
 * Builds and runs a GStreamer pipeline that turns a camera source into RGBA pictures. The
 * constructor picks a source element and a processing description for the chosen kind, and start
 * joins them in a pipeline that ends in an appsink. From then on a GStreamer streaming thread
 * calls onNewSample, which copies each picture into m_slot. Errors and ends of stream wait on the
 * pipeline's bus until failure() is called, so a video file starts over only if the owner keeps
 * polling it.
 */
#include "platform/desktop/gstreamer_feed.h"

#include <gst/video/video.h>

#include <cstring>

namespace zarvolt::platform {
namespace {

// The platform's default size and rate, where the source lets us choose.
constexpr const char* testPattern =
    "capsfilter name=head caps=\"video/x-raw,width=1280,height=720,framerate=30/1\" ! videoconvert";
// decodebin chooses the decoder from the data it receives, so one description serves both video
// files and webcams. Size and rate are left to the source.
constexpr const char* decodedVideo = "decodebin name=head ! videoconvert";
// A still picture is converted once, then repeated; it needs few repeats, since each one costs
// a copy and an upload.
constexpr const char* stillPicture =
    "decodebin name=head ! videoconvert ! video/x-raw,format=RGBA ! imagefreeze is-live=true ! "
    "video/x-raw,framerate=10/1";

// The parse call hands over both error and debug, so the text is copied out before they are freed.
std::string takeErrorText(GstMessage* message) {
    GError* error = nullptr;
    gchar* debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    std::string text = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    g_free(debug);
    return text;
}

// Copies the sample's picture row by row, since the buffer's rows may be padded.
bool copyPicture(GstSample* sample, PixelImage& into) {
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample))) {
        return false;
    }
    GstVideoFrame frame;
    // Both failure exits come before the first write to `into`, so a picture that cannot be read
    // leaves the buffer as it was.
    if (!gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        return false;
    }
    into.width = GST_VIDEO_FRAME_WIDTH(&frame);
    into.height = GST_VIDEO_FRAME_HEIGHT(&frame);
    into.rgba.resize(into.byteSize());
    const auto* rows = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0));
    const std::size_t stride = GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0);
    // Four bytes per pixel holds only for RGBA, which the caps set on the appsink in start
    // guarantee. At width 1280 a row is 5120 bytes; with a stride of 5184, row 2 is read from
    // offset 10368 and written at 10240.
    const std::size_t rowBytes = static_cast<std::size_t>(into.width) * 4;
    for (int row = 0; row < into.height; ++row) {
        std::memcpy(into.rgba.data() + row * rowBytes, rows + row * stride, rowBytes);
    }
    gst_video_frame_unmap(&frame);
    return true;
}

GstElement* makeElement(const char* factory) {
    return gst_element_factory_make(factory, nullptr);
}

GstElement* makeFileSource(const std::filesystem::path& path) {
    GstElement* source = makeElement("filesrc");
    g_object_set(source, "location", path.c_str(), nullptr);
    return source;
}

GstElement* makeTestPattern() {
    GstElement* source = makeElement("videotestsrc");
    g_object_set(source, "is-live", TRUE, nullptr);
    gst_util_set_object_arg(G_OBJECT(source), "pattern", "ball");
    return source;
}

// The source element and what turns its output into RGBA pictures, starting at the element
// named "head"; no source when there is no such camera.
struct Recipe {
    GstElement* source = nullptr;
    std::string processing;
    bool loops = false;
};

// A file's existence is not checked here: a missing one still gives a source, and the error shows
// up once the pipeline starts. Only a file that is not a still picture loops.
Recipe recipeFor(const CameraSource& source, const std::filesystem::path& builtinPicture,
                 GStreamerWebcams& webcams) {
    using Kind = CameraSource::Kind;
    switch (source.kind) {
        case Kind::Builtin:
            return {makeFileSource(builtinPicture), stillPicture};
        case Kind::TestPattern:
            return {makeTestPattern(), testPattern};
        case Kind::File:
            if (isPictureFile(source.name)) {
                return {makeFileSource(source.name), stillPicture};
            }
            return {makeFileSource(source.name), decodedVideo, true};
        case Kind::Webcam:
            return {webcams.createSource(source.name), decodedVideo};
        case Kind::None:
            break;
    }
    return {};
}

}  // namespace

GStreamerFeed::GStreamerFeed(const CameraSource& source,
                             const std::filesystem::path& builtinPicture,
                             GStreamerWebcams& webcams) {
    Recipe recipe = recipeFor(source, builtinPicture, webcams);
    // m_pipeline stays null on this path, so failure() returns the stored reason without looking
    // for a bus.
    if (recipe.source == nullptr) {
        m_failure = "no such camera is attached";
        return;
    }
    m_loops = recipe.loops;
    start(recipe.source, recipe.processing);
}

GStreamerFeed::~GStreamerFeed() {
    if (m_pipeline != nullptr) {
        // The streaming thread uses this object through the callback, so the pipeline must be
        // stopped here, before m_slot and the other members are destroyed.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
}

void GStreamerFeed::start(GstElement* source, const std::string& processingDescription) {
    GError* error = nullptr;
    const std::string description = processingDescription + " ! appsink name=sink";
    GstElement* processing = gst_parse_bin_from_description(description.c_str(), FALSE, &error);
    // A description with mistakes may still give a bin, so the error decides.
    if (error != nullptr || processing == nullptr) {
        m_failure = error != nullptr ? error->message : "the pipeline could not be built";
        g_clear_error(&error);
        gst_clear_object(&processing);
        // The source still has its floating reference, since no bin has taken it. Sinking that
        // reference and then dropping it frees the element.
        gst_object_unref(gst_object_ref_sink(source));
        return;
    }
    m_pipeline = gst_pipeline_new(nullptr);
    // Both parts go into the pipeline before linking, because elements can be linked only under a
    // common parent.
    gst_bin_add_many(GST_BIN(m_pipeline), source, processing, nullptr);
    GstElement* head = gst_bin_get_by_name(GST_BIN(processing), "head");
    const bool linked = head != nullptr && gst_element_link(source, head);
    gst_clear_object(&head);
    if (!linked) {
        // The pipeline is kept although it never starts; the destructor releases it.
        m_failure = "the source would not link to its decoder";
        return;
    }

    GstElement* sink = gst_bin_get_by_name(GST_BIN(processing), "sink");
    GstCaps* rgba = gst_caps_from_string("video/x-raw,format=RGBA");
    // One queued picture at most: the main thread wants the newest, never a backlog.
    g_object_set(sink, "caps", rgba, "max-buffers", 1u, "drop", TRUE, nullptr);
    gst_caps_unref(rgba);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = &GStreamerFeed::onNewSample;
    // The callbacks are set before the pipeline plays, so the first picture is not missed.
    // GStreamer copies the struct, so a local one is enough.
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    gst_object_unref(sink);

    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // An error already on the bus tells more than the general text below, so it is read first.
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
    // Stops at the first failure, which is then kept for good. A successful restart sets none, so
    // the loop goes on to the next message.
    while (!m_failure) {
        // Does not wait: an empty bus gives null. Messages of other types are discarded on the
        // way, so they do not pile up.
        GstMessage* message = gst_bus_pop_filtered(
            bus, static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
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
        // Null means the sink has stopped or reached its end, which is reported over the bus and
        // is no flow error.
        return GST_FLOW_OK;
    }
    self->m_slot.publish([sample](PixelImage& into) { return copyPicture(sample, into); });
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

}  // namespace zarvolt::platform
