#include "modules/gstreamer_cameras/game_time_sink.h"

#include <gst/app/gstappsrc.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "modules/gstreamer_cameras/gstreamer_init.h"

namespace zarvolt::platform {
namespace {

// A pipeline whose pictures come only when the test pushes them, as a camera's that has stalled.
class GameTimeSinkTest : public ::testing::Test {
protected:
    GameTimeSinkTest() {
        initGStreamer();
        m_pipeline = gst_parse_launch(
            "appsrc name=src format=time caps=video/x-raw,format=RGBA,width=2,height=2,"
            "framerate=30/1 ! appsink name=sink sync=false",
            nullptr);
        m_source = gst_bin_get_by_name(GST_BIN(m_pipeline), "src");
        m_sink = gst_bin_get_by_name(GST_BIN(m_pipeline), "sink");
        gst_element_set_state(m_pipeline, GST_STATE_PLAYING);
    }
    ~GameTimeSinkTest() override {
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_sink);
        gst_object_unref(m_source);
        gst_object_unref(m_pipeline);
    }

    GameTimeSink sinkWaitingOn(GameTimeSink::WaitClock clock) {
        GameTimeSink::Options options;
        options.clock = std::move(clock);
        return GameTimeSink(m_pipeline, GST_APP_SINK(m_sink), options);
    }

    void pushPicture(int index, std::uint8_t shade) {
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, 2 * 2 * 4, nullptr);
        gst_buffer_memset(buffer, 0, shade, 2 * 2 * 4);
        GST_BUFFER_PTS(buffer) = index * GST_SECOND / 30;
        GST_BUFFER_DURATION(buffer) = GST_SECOND / 30;
        ASSERT_EQ(gst_app_src_push_buffer(GST_APP_SRC(m_source), buffer), GST_FLOW_OK);
    }

    // Real time as the sink reads it: each look at the clock is one second later, and the sink
    // never blocks on its pipeline, so the test takes no real time.
    GameTimeSink::WaitClock steppingClock() {
        return {.nowMicroseconds = [this] { return m_now += G_TIME_SPAN_SECOND; }, .slice = 0};
    }

    gint64 m_now = 0;
    PixelImage m_picture;

private:
    GstElement* m_pipeline = nullptr;
    GstElement* m_source = nullptr;
    GstElement* m_sink = nullptr;
};

TEST_F(GameTimeSinkTest, APictureThatNeverComesIsGivenUpAfterTenSecondsOfRealTime) {
    GameTimeSink sink = sinkWaitingOn(steppingClock());
    int looks = 0;
    EXPECT_FALSE(sink.takePictureDueAt(0, m_picture, [&] {
        ++looks;
        return false;
    }));
    EXPECT_EQ(sink.failure(), std::optional<std::string>("no picture came within 10 seconds"));
    // The first reading starts the wait; it ends at the first reading past 10 s, not before.
    EXPECT_EQ(m_now, 12 * G_TIME_SPAN_SECOND);
    EXPECT_EQ(looks, 11);
    // A feed given up stays given up: the next frame does not wait another 10 s.
    EXPECT_FALSE(sink.takePictureDueAt(1, m_picture, [] { return false; }));
    EXPECT_EQ(m_now, 12 * G_TIME_SPAN_SECOND);
}

TEST_F(GameTimeSinkTest, AFailedPipelineEndsTheWaitWithItsOwnReason) {
    GameTimeSink sink = sinkWaitingOn(steppingClock());
    EXPECT_FALSE(sink.takePictureDueAt(0, m_picture, [] { return true; }));
    EXPECT_EQ(sink.failure(), std::nullopt);
    EXPECT_EQ(m_now, G_TIME_SPAN_SECOND);
}

// The sink takes the pictures due and holds the first one that is not, so two are pushed; they are
// on their way already, so the real clock's wait ends as soon as they come.
TEST_F(GameTimeSinkTest, APictureThatComesWithinTheWaitIsTaken) {
    pushPicture(0, 0x80);
    pushPicture(1, 0x40);
    GameTimeSink sink = sinkWaitingOn({});
    ASSERT_TRUE(sink.takePictureDueAt(0, m_picture, [] { return false; }));
    EXPECT_EQ(sink.failure(), std::nullopt);
    EXPECT_EQ(m_picture.width, 2);
    EXPECT_EQ(m_picture.height, 2);
    EXPECT_EQ(m_picture.rgba.front(), 0x80);
}

}  // namespace
}  // namespace zarvolt::platform
