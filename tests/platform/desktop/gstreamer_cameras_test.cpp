/*
 * Runs GStreamerCameras on its generated, built-in and file sources and checks the pictures, the
 * device list and the log lines. Without a game clock the pictures come in real time, so those
 * tests poll with stepUntil, which keeps calling update until a condition holds or time runs out.
 * With a game clock, gameFrame advances the clock by a sixtieth of a second and updates once,
 * which makes the picture in each frame exactly predictable. Both ways rely on the serial number
 * of a texture, which starts at 0 and rises as pictures arrive.
 */
#include "platform/desktop/gstreamer_cameras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/fake/fake_log.h"
#include "platform/virtual_clock.h"

namespace zarvolt::platform {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string dataFolder = ZARVOLT_CAMERA_TEST_DATA;

// These feeds run real pipelines on their own threads, so unlike engine timing they are waited
// for on real time, with room to spare for a slow, sanitized build.
class GStreamerCamerasTest : public ::testing::Test {
protected:
    // Replaces the cameras made by an earlier call, so the earlier reference is no longer valid. A
    // null gameClock selects real time, and an unset ZARVOLT_ASSETS gives an empty assets path.
    GStreamerCameras& camerasFor(std::string selection, bool facesUser = false,
                                 const FrameClock* gameClock = nullptr) {
        const char* assets = std::getenv("ZARVOLT_ASSETS");
        m_cameras = std::make_unique<GStreamerCameras>(
            log, GStreamerCamerasOptions{std::move(selection), facesUser, assets ? assets : "",
                                         gameClock});
        return *m_cameras;
    }
    // A headless run's cameras, stepped by the test's own clock one frame at a time.
    GStreamerCameras& onGameTime(std::string selection) {
        return camerasFor(std::move(selection), false, &gameClock);
    }
    // The clock moves before update so that the feeds look for the picture due at the new time,
    // not at the previous frame's.
    void gameFrame() {
        gameClock.nextFrame();
        update();
    }

    // With no device listed it still plays, under an empty name, which is how the tests reach the
    // error for a missing camera.
    std::unique_ptr<CameraTexture> playFirstDevice() {
        const std::vector<CameraDeviceInfo> devices = m_cameras->devices();
        auto texture = m_cameras->createTexture();
        texture->setDeviceName(devices.empty() ? "" : devices.front().name);
        texture->play();
        return texture;
    }

    // Checks the condition before the first update, so one that already holds costs no time. It
    // returns false after about 20 s instead of hanging; callers must check the result.
    bool stepUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            std::this_thread::sleep_for(5ms);
            m_cameras->update();
        }
        return true;
    }

    void update() { m_cameras->update(); }

    // Waits for a serial above the given one rather than for the very next, as several pictures
    // may arrive between two looks.
    bool stepUntilPictureAfter(const CameraTexture& texture, std::uint64_t serial) {
        return stepUntil([&] { return texture.frameSerial() > serial; });
    }

    FakeLog log;
    VirtualClock gameClock{1.0 / 60};

private:
    // Declared after log and gameClock, so the cameras are destroyed while the log and the clock
    // they were given still exist.
    std::unique_ptr<GStreamerCameras> m_cameras;
};

struct FeedCase {
    std::string selection;
    int width;
    int height;

    // Makes the test framework print the source name for a failing case instead of the raw bytes
    // of the struct.
    friend void PrintTo(const FeedCase& feed, std::ostream* out) { *out << feed.selection; }
};

class GStreamerCamerasFeedTest : public GStreamerCamerasTest,
                                 public ::testing::WithParamInterface<FeedCase> {};

TEST_P(GStreamerCamerasFeedTest, DeliversWholePicturesOfTheSourceSize) {
    const FeedCase& feed = GetParam();
    camerasFor(feed.selection);
    auto texture = playFirstDevice();

    ASSERT_TRUE(stepUntilPictureAfter(*texture, 0)) << feed.selection;
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_EQ(texture->width(), feed.width);
    EXPECT_EQ(texture->height(), feed.height);
    // The buffer must match the size computed from the frame, so a picture with missing or extra
    // bytes fails even when width and height are right.
    EXPECT_EQ(texture->frame().rgba.size(), texture->frame().byteSize());
    EXPECT_THAT(log.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, GStreamerCamerasFeedTest,
    ::testing::Values(FeedCase{"test", 1280, 720}, FeedCase{"builtin", 1280, 720},
                      FeedCase{"file:" + dataFolder + "/picture_200x150.png", 200, 150},
                      FeedCase{"file:" + dataFolder + "/clip_160x120.avi", 160, 120}),
    [](const ::testing::TestParamInfo<FeedCase>& info) {
        // The source text holds characters such as ':' and '/' that test names may not contain, so
        // names are built from the size. The index keeps equal sizes apart: 1280x720_0 and
        // 1280x720_1.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
               std::to_string(info.index);
    });

TEST_F(GStreamerCamerasTest, ListsTheChosenSourceFacingAsTold) {
    EXPECT_THAT(camerasFor("test", true).devices(), ElementsAre(CameraDeviceInfo{"test", true}));
    EXPECT_THAT(camerasFor("none").devices(), IsEmpty());
}

TEST_F(GStreamerCamerasTest, WithoutWebcamsTheBuiltinPictureStandsIn) {
    GStreamerCameras& unchosen = camerasFor("");
    const std::vector<CameraDeviceInfo> devices = unchosen.devices();
    ASSERT_THAT(devices, ::testing::Not(IsEmpty()));
    // The result depends on the machine: with a webcam attached the list differs and this part is
    // skipped. The log is cleared afterwards so the next check sees only its own line.
    if (devices == std::vector<CameraDeviceInfo>{{"builtin", false}}) {
        // Said once a run, however often the list is read, with how to choose another source.
        unchosen.devices();
        EXPECT_THAT(log.lines(),
                    ElementsAre(FakeLog::Line{
                        FakeLog::Level::Info,
                        "Camera: no webcam attached; showing the built-in still picture (--camera "
                        "chooses another source: a webcam by name, test, file:PATH or none)"}));
        log.clear();
    }
    // A webcam chosen by name that is not there is logged as an error, unlike the plain notice
    // when nothing was chosen.
    EXPECT_THAT(camerasFor("No Such Webcam").devices(),
                ElementsAre(CameraDeviceInfo{"builtin", false}));
    EXPECT_THAT(log.lines(), ElementsAre(FakeLog::Line{
                                 FakeLog::Level::Error,
                                 "Camera 'No Such Webcam' is not attached; showing the built-in "
                                 "picture"}));
}

TEST_F(GStreamerCamerasTest, NoCameraToPlayGivesOneErrorLine) {
    camerasFor("none");
    auto texture = playFirstDevice();
    // Playing fails at once, without an update. The error names the selection 'none' although the
    // texture was given an empty device name.
    EXPECT_FALSE(texture->isPlaying());
    EXPECT_THAT(log.lines(),
                ElementsAre(FakeLog::Line{FakeLog::Level::Error,
                                          "Camera 'none' stopped: no such camera is attached"}));
}

TEST_F(GStreamerCamerasTest, ABadFileStopsTheFeedWithOneErrorLine) {
    // Three files under two kinds of time give six runs. Each must end in a single error line,
    // whether pictures come in real time or are asked for by the game clock.
    for (const FrameClock* clock :
         {static_cast<const FrameClock*>(nullptr), static_cast<const FrameClock*>(&gameClock)})
        for (const std::string file : {"/missing.png", "/not_a_picture.png", "/missing.avi"}) {
            log.clear();
            const std::string name = "file:" + dataFolder + file;
            camerasFor(name, false, clock);
            auto texture = playFirstDevice();
            ASSERT_TRUE(stepUntil([&] { return !texture->isPlaying(); })) << file;
            // Further updates after the stop must not log the error again; the count of one below
            // would catch a line repeated on each frame.
            for (int frame = 0; frame < 10; ++frame) {
                update();
            }
            ASSERT_EQ(log.lines().size(), 1u) << file;
            EXPECT_EQ(log.lines()[0].level, FakeLog::Level::Error);
            EXPECT_THAT(log.lines()[0].text, StartsWith("Camera '" + name + "' stopped: "));
            EXPECT_EQ(texture->frameSerial(), 0u);
        }
}

TEST_F(GStreamerCamerasTest, TestPatternMovesAndPlaysAgainAfterAStop) {
    camerasFor("test");
    auto texture = playFirstDevice();
    ASSERT_TRUE(stepUntilPictureAfter(*texture, 0));
    // A copy is needed because the texture's own frame is replaced as new pictures arrive.
    PixelImage first;
    texture->copyPixels(first);
    ASSERT_TRUE(stepUntil([&] { return texture->frame().rgba != first.rgba; }));

    texture->stop();
    const std::uint64_t stoppedAt = texture->frameSerial();
    // Leaves time for pictures still on their way to arrive; the update that follows would show
    // them if the stop had not taken effect.
    std::this_thread::sleep_for(100ms);
    update();
    EXPECT_FALSE(texture->isPlaying());
    EXPECT_EQ(texture->frameSerial(), stoppedAt);

    texture->play();
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_TRUE(stepUntilPictureAfter(*texture, stoppedAt));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(GStreamerCamerasTest, AVideoStartsOverAtItsEnd) {
    // The clip holds 10 pictures.
    camerasFor("file:" + dataFolder + "/clip_160x120.avi");
    auto texture = playFirstDevice();
    // A serial above 15 cannot come from one pass over 10 pictures, so the clip must have started
    // again.
    EXPECT_TRUE(stepUntilPictureAfter(*texture, 15));
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_THAT(log.lines(), IsEmpty());
}

// Headless, the picture used to come whenever the capture thread had made it, so a screenshot taken
// soon after the camera started was black in most runs.
TEST_F(GStreamerCamerasTest, OnGameTimeEverySourceShowsItsFirstPictureInItsFirstFrame) {
    for (const std::string& selection :
         std::vector<std::string>{"builtin", "test", "file:" + dataFolder + "/picture_200x150.png",
                                  "file:" + dataFolder + "/clip_160x120.avi"}) {
        onGameTime(selection);
        auto texture = playFirstDevice();
        gameFrame();
        // Exactly 1, not merely above 0: the first picture has to be there after a single frame,
        // without any polling.
        EXPECT_EQ(texture->frameSerial(), 1u) << selection;
        EXPECT_GT(texture->width(), 100) << selection;
        // A still picture is taken once.
        gameFrame();
        // The second frame is 2/60 s in, when the second picture of a 30-a-second source falls
        // due, so moving sources reach 2 and stills stay at 1.
        EXPECT_EQ(texture->frameSerial(),
                  selection == "test" || selection.ends_with(".avi") ? 2u : 1u)
            << selection;
    }
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(GStreamerCamerasTest, OnGameTimeTheTestPatternShowsThePictureDueAndTwoFeedsAgree) {
    onGameTime("test");
    auto first = playFirstDevice();
    auto second = playFirstDevice();
    std::vector<std::uint64_t> serials;
    PixelImage start;
    for (int frame = 0; frame < 12; ++frame) {
        gameFrame();
        // Both feeds were started before the first frame, so they are at the same point in time
        // and must show identical pixels in each frame.
        ASSERT_EQ(first->frame().rgba, second->frame().rgba) << frame;
        serials.push_back(first->frameSerial());
        if (frame == 0) {
            first->copyPixels(start);
        }
    }
    // 30 pictures a second at 60 frames a second: a new one every second frame.
    EXPECT_THAT(serials, ElementsAre(1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7));
    EXPECT_NE(first->frame().rgba, start.rgba);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(GStreamerCamerasTest, OnGameTimeAVideoStartsOverAtItsEnd) {
    // The clip holds 10 pictures at 30 a second: it ends after a third of a second.
    onGameTime("file:" + dataFolder + "/clip_160x120.avi");
    auto texture = playFirstDevice();
    gameFrame();
    PixelImage start;
    texture->copyPixels(start);
    // Together with the frame above this makes 18 frames, or 0.3 s, when the tenth and last
    // picture is due; it must differ from the first.
    for (int frame = 1; frame < 18; ++frame) {
        gameFrame();
    }
    EXPECT_NE(texture->frame().rgba, start.rgba);
    // Three more frames make 21, and 21/60 s is just past the clip's end at 20/60 s. The picture
    // due is the first one again, which the pixel comparison confirms.
    for (int frame = 18; frame < 21; ++frame) {
        gameFrame();
    }
    EXPECT_EQ(texture->frame().rgba, start.rgba);
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_THAT(log.lines(), IsEmpty());
}

}  // namespace
}  // namespace zarvolt::platform
