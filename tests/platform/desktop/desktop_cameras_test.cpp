/*
 * Drives desktop camera feeds from selection to picture: a selection string decides which devices
 * are listed, a texture plays one of them, and update() brings its pictures to the test's thread.
 * The frame serial counts the pictures a texture has received, which is how the tests see
 * progress, repeats and stops. Feeds run either on real time, where tests poll with a deadline, or
 * on a virtual clock stepped frame by frame, where exact serials can be expected. A second fixture
 * replaces the opening of GStreamer with a counting fake, and the captured log shows that each
 * failure is said once.
 */
#include "platform/desktop/desktop_cameras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/render/png.h"
#include "platform/fake/fake_log.h"
#include "platform/virtual_clock.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string dataFolder = ZARVOLT_CAMERA_TEST_DATA;

// These feeds run real pipelines on their own threads, so unlike engine timing they are waited
// for on real time, with room to spare for a slow, sanitized build.
class DesktopCamerasTest : public ::testing::Test {
protected:
    DesktopCameras& camerasFor(std::string selection, bool facesUser = false,
                               const FrameClock* gameClock = nullptr) {
        // The device folder and the way to open GStreamer are left at their defaults here, so
        // these tests meet the machine's real ones. A null game clock means real-time pacing.
        return camerasWith({.camera = std::move(selection),
                            .facesUser = facesUser,
                            .assets = assets(),
                            .gameClock = gameClock,
                            .readPicture = readPicture});
    }
    DesktopCameras& camerasWith(DesktopCamerasOptions options) {
        // A second call in one test destroys the earlier cameras, so a reference returned before
        // must not be used afterwards.
        m_cameras = std::make_unique<DesktopCameras>(log, std::move(options));
        return *m_cameras;
    }
    static std::filesystem::path assets() {
        const char* folder = std::getenv("ZARVOLT_ASSETS");
        // Without the variable the path is empty, and the built-in picture is then looked for
        // relative to the working folder.
        return folder ? folder : "";
    }
    // The engine's decoder, as the program's cache of decoded pictures gives them.
    static std::optional<PixelImage> readPicture(const std::filesystem::path& file,
                                                 std::string& error) {
        auto picture = engine::readPngFile(file);
        if (!picture) {
            error = picture.error();
            return std::nullopt;
        }
        return std::move(*picture);
    }
    // A headless run's cameras, stepped by the test's own clock one frame at a time.
    DesktopCameras& onGameTime(std::string selection) {
        return camerasFor(std::move(selection), false, &gameClock);
    }
    void gameFrame() {
        // The clock moves before the update, so the update sees the new frame's time: the first
        // frame after play is 1/60 s later, not 0.
        gameClock.nextFrame();
        update();
    }

    std::unique_ptr<CameraTexture> playFirstDevice() {
        const std::vector<CameraDeviceInfo> devices = m_cameras->devices();
        auto texture = m_cameras->createTexture();
        // With nothing to list, the name is empty and play() is still called, so tests can also
        // follow the path where no camera exists.
        texture->setDeviceName(devices.empty() ? "" : devices.front().name);
        texture->play();
        return texture;
    }

    // Polls in real time and updates the cameras between looks. The condition is checked before
    // the first update, so something already true returns at once; after 20 seconds the answer is
    // false. The game clock is not moved here.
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

    bool stepUntilPictureAfter(const CameraTexture& texture, std::uint64_t serial) {
        // Passing 0 waits for the first picture; passing an earlier serial waits for one that came
        // after it.
        return stepUntil([&] { return texture.frameSerial() > serial; });
    }

    // The log and the clock are declared before the cameras that are given them, so they are
    // destroyed after them.
    FakeLog log;
    VirtualClock gameClock{1.0 / 60};

private:
    std::unique_ptr<DesktopCameras> m_cameras;
};

struct FeedCase {
    std::string selection;
    int width;
    int height;

    // GoogleTest finds this by name and prints the selection in place of the struct's raw bytes.
    friend void PrintTo(const FeedCase& feed, std::ostream* out) { *out << feed.selection; }
};

class DesktopCamerasFeedTest : public DesktopCamerasTest,
                               public ::testing::WithParamInterface<FeedCase> {};

TEST_P(DesktopCamerasFeedTest, DeliversWholePicturesOfTheSourceSize) {
    const FeedCase& feed = GetParam();
    camerasFor(feed.selection);
    auto texture = playFirstDevice();

    // Real-time feeds need a while to start, so the size is read only once a picture has come.
    ASSERT_TRUE(stepUntilPictureAfter(*texture, 0)) << feed.selection;
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_EQ(texture->width(), feed.width);
    EXPECT_EQ(texture->height(), feed.height);
    EXPECT_EQ(texture->frame().rgba.size(), texture->frame().byteSize());
    EXPECT_THAT(log.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DesktopCamerasFeedTest,
    ::testing::Values(FeedCase{"test", 1280, 720}, FeedCase{"builtin", 1280, 720},
                      FeedCase{"file:" + dataFolder + "/picture_200x150.png", 200, 150},
                      FeedCase{"file:" + dataFolder + "/clip_160x120.avi", 160, 120}),
    [](const ::testing::TestParamInfo<FeedCase>& info) {
        // Test names may hold only letters, digits and underscores, so the selection itself, with
        // its colons and slashes, cannot serve. The index keeps the two feeds of equal size apart:
        // 1280x720_0 and 1280x720_1.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
               std::to_string(info.index);
    });

TEST_F(DesktopCamerasTest, ListsTheChosenSourceFacingAsTold) {
    EXPECT_THAT(camerasFor("test", true).devices(), ElementsAre(CameraDeviceInfo{"test", true}));
    // "none" is a choice of its own and gives an empty list, where a missing webcam falls back to
    // the built-in picture.
    EXPECT_THAT(camerasFor("none").devices(), IsEmpty());
}

TEST_F(DesktopCamerasTest, WithoutWebcamsTheBuiltinPictureStandsIn) {
    DesktopCameras& unchosen = camerasFor("");
    const std::vector<CameraDeviceInfo> devices = unchosen.devices();
    ASSERT_THAT(devices, ::testing::Not(IsEmpty()));
    // The machine running the test may have a webcam, and the unchosen list then holds it; the
    // message is checked only when the built-in picture stands in.
    if (devices == std::vector<CameraDeviceInfo>{{"builtin", false}}) {
        // Said once a run, however often the list is read, with how to choose another source.
        unchosen.devices();
        EXPECT_THAT(log.lines(),
                    ElementsAre(FakeLog::Line{
                        FakeLog::Level::Info,
                        "Camera: no webcam attached; showing the built-in still picture (--camera "
                        "chooses another source: a webcam by name, test, file:PATH or none)"}));
        // Cleared so that the next check sees only the line about the named webcam.
        log.clear();
    }
    EXPECT_THAT(camerasFor("No Such Webcam").devices(),
                ElementsAre(CameraDeviceInfo{"builtin", false}));
    // A webcam asked for by name and not found is an error, where having none attached is only
    // information.
    EXPECT_THAT(log.lines(), ElementsAre(FakeLog::Line{
                                 FakeLog::Level::Error,
                                 "Camera 'No Such Webcam' is not attached; showing the built-in "
                                 "picture"}));
}

TEST_F(DesktopCamerasTest, NoCameraToPlayGivesOneErrorLine) {
    camerasFor("none");
    // The list is empty, so the texture is played without a device name; the line still names the
    // selection 'none'.
    auto texture = playFirstDevice();
    EXPECT_FALSE(texture->isPlaying());
    EXPECT_THAT(log.lines(),
                ElementsAre(FakeLog::Line{FakeLog::Level::Error,
                                          "Camera 'none' stopped: no such camera is attached"}));
}

TEST_F(DesktopCamerasTest, ABadFileStopsTheFeedWithOneErrorLine) {
    // Each bad file is tried on real time and then on game time, since both kinds of pacing must
    // report it alike.
    for (const FrameClock* clock :
         {static_cast<const FrameClock*>(nullptr), static_cast<const FrameClock*>(&gameClock)})
        for (const std::string file : {"/missing.png", "/not_a_picture.png", "/missing.avi"}) {
            log.clear();
            const std::string name = "file:" + dataFolder + file;
            camerasFor(name, false, clock);
            auto texture = playFirstDevice();
            // On real time the failure may come from the feed's own thread, some updates after
            // play. On game time the clock stands still here, so the failure must show without a
            // frame passing.
            ASSERT_TRUE(stepUntil([&] { return !texture->isPlaying(); })) << file;
            // Further updates after the stop must not repeat the error.
            for (int frame = 0; frame < 10; ++frame) {
                update();
            }
            ASSERT_EQ(log.lines().size(), 1u) << file;
            EXPECT_EQ(log.lines()[0].level, FakeLog::Level::Error);
            EXPECT_THAT(log.lines()[0].text, StartsWith("Camera '" + name + "' stopped: "));
            // Serial 0 means that no picture was ever delivered.
            EXPECT_EQ(texture->frameSerial(), 0u);
        }
}

TEST_F(DesktopCamerasTest, TestPatternMovesAndPlaysAgainAfterAStop) {
    camerasFor("test");
    auto texture = playFirstDevice();
    ASSERT_TRUE(stepUntilPictureAfter(*texture, 0));
    // A copy is needed because later updates replace what frame() shows.
    PixelImage first;
    texture->copyPixels(first);
    ASSERT_TRUE(stepUntil([&] { return texture->frame().rgba != first.rgba; }));

    texture->stop();
    const std::uint64_t stoppedAt = texture->frameSerial();
    // Gives a feed that had not really stopped the time to make more pictures, which the update
    // would then bring in.
    std::this_thread::sleep_for(100ms);
    update();
    EXPECT_FALSE(texture->isPlaying());
    EXPECT_EQ(texture->frameSerial(), stoppedAt);

    texture->play();
    EXPECT_TRUE(texture->isPlaying());
    // The serial goes on from where it stopped instead of starting again at 0, so a reader
    // comparing serials notices the new picture.
    EXPECT_TRUE(stepUntilPictureAfter(*texture, stoppedAt));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(DesktopCamerasTest, AVideoStartsOverAtItsEnd) {
    // The clip holds 10 pictures.
    camerasFor("file:" + dataFolder + "/clip_160x120.avi");
    auto texture = playFirstDevice();
    // One pass gives at most 10 pictures, so a serial above 15 can only be reached in a later
    // pass.
    EXPECT_TRUE(stepUntilPictureAfter(*texture, 15));
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_THAT(log.lines(), IsEmpty());
}

// Headless, the picture used to come whenever the capture thread had made it, so a screenshot taken
// soon after the camera started was black in most runs.
TEST_F(DesktopCamerasTest, OnGameTimeEverySourceShowsItsFirstPictureInItsFirstFrame) {
    for (const std::string& selection :
         std::vector<std::string>{"builtin", "test", "file:" + dataFolder + "/picture_200x150.png",
                                  "file:" + dataFolder + "/clip_160x120.avi"}) {
        // The clock is not set back between sources, so each one after the first starts at a later
        // time and must still show its first picture in the very next frame.
        onGameTime(selection);
        auto texture = playFirstDevice();
        gameFrame();
        EXPECT_EQ(texture->frameSerial(), 1u) << selection;
        EXPECT_GT(texture->width(), 100) << selection;
        // A still picture is taken once.
        gameFrame();
        // The second frame is 2/60 s after play, just when the second picture of a 30 a second
        // source is due.
        EXPECT_EQ(texture->frameSerial(),
                  selection == "test" || selection.ends_with(".avi") ? 2u : 1u)
            << selection;
    }
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(DesktopCamerasTest, OnGameTimeTheTestPatternShowsThePictureDueAndTwoFeedsAgree) {
    onGameTime("test");
    auto first = playFirstDevice();
    auto second = playFirstDevice();
    std::vector<std::uint64_t> serials;
    PixelImage start;
    for (int frame = 0; frame < 12; ++frame) {
        gameFrame();
        // Compared in every frame, not just at the end: both feeds started at the same clock time,
        // so they must show the same picture throughout.
        ASSERT_EQ(first->frame().rgba, second->frame().rgba) << frame;
        // Frame n comes n/60 s after play, when n/2 pictures, rounded down, have followed the
        // first. Frame 3 therefore still shows serial 2, and frame 12 shows serial 7.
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

TEST_F(DesktopCamerasTest, OnGameTimeAVideoStartsOverAtItsEnd) {
    // The clip holds 10 pictures at 30 a second: it ends after a third of a second.
    onGameTime("file:" + dataFolder + "/clip_160x120.avi");
    auto texture = playFirstDevice();
    gameFrame();
    // Kept to recognise the clip's first picture when it comes round again.
    PixelImage start;
    texture->copyPixels(start);
    // These make 18 frames in all, or 0.3 s: nine pictures have followed the first, so the tenth
    // and last is showing.
    for (int frame = 1; frame < 18; ++frame) {
        gameFrame();
    }
    EXPECT_NE(texture->frame().rgba, start.rgba);
    // Three more make 21 frames, or 0.35 s, just past the clip's end at 20 frames, so its first
    // picture is due again.
    for (int frame = 18; frame < 21; ++frame) {
        gameFrame();
    }
    EXPECT_EQ(texture->frame().rgba, start.rgba);
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_THAT(log.lines(), IsEmpty());
}

// GStreamer as a test stands it in: its opens counted, its webcams the ones named.
struct FakeVideoCameras : VideoCameras {
    std::vector<std::string> webcamNames() override { return webcams; }
    std::unique_ptr<CameraFeed> openFeed(const CameraSource& source, CameraFeed::Pacing) override {
        opened.push_back(source);
        // A feed that has failed from the start: a test that reaches this point sees a stop with
        // this reason, whatever source was asked for.
        return std::make_unique<FailedFeed>("the fake plays nothing");
    }

    std::vector<std::string> webcams;
    std::vector<CameraSource> opened;
};

class DesktopCamerasWithoutGStreamerTest : public DesktopCamerasTest {
protected:
    DesktopCameras& camerasOf(std::string selection, bool onGameTime = true) {
        return camerasWith({.camera = std::move(selection),
                            .assets = assets(),
                            .gameClock = onGameTime ? &gameClock : nullptr,
                            .readPicture = readPicture,
                            .devices = devices.path(),
                            .openVideo = [this](std::string& error) {
                                // Counted before the outcome is known, so failed attempts count as
                                // well.
                                ++opens;
                                // Read when the cameras ask for GStreamer, not when they are made.
                                // A test must set the failure or the webcam names before anything
                                // is listed or played.
                                if (!openFailure.empty()) {
                                    error = openFailure;
                                    // A null result together with the error text is how opening
                                    // reports failure.
                                    return std::unique_ptr<VideoCameras>();
                                }
                                auto video = std::make_unique<FakeVideoCameras>();
                                video->webcams = webcams;
                                return std::unique_ptr<VideoCameras>(std::move(video));
                            }});
    }

    // Stands in for the system's device folder. Left empty it means no webcam is attached; a file
    // named video0 in it is enough to make the cameras look for some.
    test::TempDir devices{"zarvolt-devices"};
    std::vector<std::string> webcams;
    std::string openFailure;
    int opens = 0;
};

// The built-in picture and PNG files are decoded by our own decoder; with no video device there
// is no webcam to look for. GStreamer is not opened for any of them, listed or played.
TEST_F(DesktopCamerasWithoutGStreamerTest, StillPicturesAndAbsentWebcamsNeverOpenGStreamer) {
    const std::string png = dataFolder + "/picture_200x150.png";
    const struct {
        std::string selection;
        std::filesystem::path picture;
    } cases[] = {
        {"", assets() / "resources" / "camera" / "builtin.png"},
        {"builtin", assets() / "resources" / "camera" / "builtin.png"},
        {"No Such Webcam", assets() / "resources" / "camera" / "builtin.png"},
        {"file:" + png, png},
    };
    for (const auto& c : cases) {
        std::string error;
        // Decoded apart from the cameras, so the delivered size and pixels are compared with the
        // file itself.
        const std::optional<PixelImage> expected = readPicture(c.picture, error);
        ASSERT_TRUE(expected) << error;
        // A still picture does not depend on the clock, so the same serials are expected with
        // either pacing, without any waiting.
        for (const bool onGameTime : {true, false}) {
            camerasOf(c.selection, onGameTime);
            auto texture = playFirstDevice();
            EXPECT_TRUE(texture->isPlaying()) << c.selection;
            // Playing alone delivers nothing; the picture arrives with the next update.
            EXPECT_EQ(texture->frameSerial(), 0u) << c.selection;
            // The picture in the first frame after play, and only once: it never changes.
            gameFrame();
            EXPECT_EQ(texture->frameSerial(), 1u) << c.selection;
            EXPECT_EQ(texture->width(), expected->width) << c.selection;
            EXPECT_EQ(texture->height(), expected->height) << c.selection;
            EXPECT_TRUE(texture->frame().rgba == expected->rgba) << c.selection;
            gameFrame();
            EXPECT_EQ(texture->frameSerial(), 1u) << c.selection;
            // Played again, it comes again, and the last one stays readable meanwhile.
            texture->stop();
            texture->play();
            EXPECT_EQ(texture->width(), expected->width) << c.selection;
            gameFrame();
            // The second play adds to the count instead of starting it again, so the same picture
            // is seen as a new one.
            EXPECT_EQ(texture->frameSerial(), 2u) << c.selection;
            EXPECT_TRUE(texture->isPlaying()) << c.selection;
        }
    }
    camerasOf("none");
    EXPECT_FALSE(playFirstDevice()->isPlaying());
    // The count is not reset between cases, so this one check covers every selection above, listed
    // and played, with both pacings.
    EXPECT_EQ(opens, 0);
}

TEST_F(DesktopCamerasWithoutGStreamerTest, WithAVideoDeviceTheWebcamsAreAskedOnce) {
    // The webcam names come from the fake, so the file needs no content.
    test::writeFile(devices / "video0", "");
    webcams = {"HD Webcam C270", "Integrated Camera"};
    DesktopCameras& cameras = camerasOf("");
    EXPECT_THAT(cameras.devices(), ElementsAre(CameraDeviceInfo{"HD Webcam C270", false},
                                               CameraDeviceInfo{"Integrated Camera", false}));
    auto texture = playFirstDevice();
    // Listing, listing again inside playFirstDevice(), and playing all share one opening.
    EXPECT_EQ(opens, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    // The first webcam listed is the one played, and its failure is logged during play(), before
    // any update.
    EXPECT_EQ(log.lines()[0].text, "Camera 'HD Webcam C270' stopped: the fake plays nothing");
}

// What cannot open GStreamer's cameras (its module missing, say) is said in one line for each
// thing that needed them; the built-in picture still stands in, and nothing else is tried.
TEST_F(DesktopCamerasWithoutGStreamerTest, CamerasGStreamerCannotServeSayWhyInOneLine) {
    test::writeFile(devices / "video0", "");
    openFailure = "cannot load the module gstreamer_cameras: no such file";
    camerasOf("test");
    // Both plays use the same cameras. Each gets its own line, though GStreamer is not tried again
    // for the second.
    for (int play = 0; play < 2; ++play) {
        log.clear();
        auto texture = playFirstDevice();
        EXPECT_FALSE(texture->isPlaying());
        EXPECT_THAT(log.lines(),
                    ElementsAre(FakeLog::Line{FakeLog::Level::Error,
                                              "Camera 'test' stopped: cannot load the module "
                                              "gstreamer_cameras: no such file"}));
    }

    log.clear();
    DesktopCameras& unchosen = camerasOf("");
    EXPECT_THAT(unchosen.devices(), ElementsAre(CameraDeviceInfo{"builtin", false}));
    // Listing again must add no lines: the error and the notice about the built-in picture are
    // each said once.
    unchosen.devices();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0],
              (FakeLog::Line{FakeLog::Level::Error,
                             "Camera: no webcam can be listed: cannot load the module "
                             "gstreamer_cameras: no such file"}));
    EXPECT_EQ(log.lines()[1].level, FakeLog::Level::Info);
    // One attempt for each of the two camera objects. Both logged the failure, so both must have
    // tried, and neither tried twice.
    EXPECT_EQ(opens, 2);
}

// Without GStreamer's module, or with a file of its name that is not it, a camera that needs it
// says so in one line, naming the module and the loader's reason, and plays nothing.
TEST_F(DesktopCamerasTest, WithoutItsModuleAGStreamerCameraSaysWhyInOneLine) {
    // A file named as the module is, without its entry.
    const std::filesystem::path entryless = ZARVOLT_TEST_MODULE_FOLDER;
    // Has no module file in it, so the loader itself fails; the other folder's file loads but
    // lacks the entry.
    test::TempDir empty("zarvolt-modules");
    const struct {
        std::filesystem::path folder;
        std::string start;
        std::string reason;
    } cases[] = {
        {empty.path(), "Camera 'test' stopped: cannot load the module gstreamer_cameras: ",
         "gstreamer_cameras.so: cannot open shared object file: No such file or directory"},
        {entryless,
         "Camera 'test' stopped: the module gstreamer_cameras has no entry "
         "zarvolt_make_video_cameras: ",
         "undefined symbol: zarvolt_make_video_cameras"},
    };
    for (const auto& c : cases) {
        log.clear();
        camerasWith({.camera = "test",
                     .assets = assets(),
                     .readPicture = readPicture,
                     .openVideo = [folder = c.folder](std::string& error) {
                         // Uses the real loading code, pointed at the case's folder.
                         return openVideoCameras(folder, error);
                     }});
        auto texture = playFirstDevice();
        // An update after the failed play must not log the failure again.
        update();
        EXPECT_FALSE(texture->isPlaying()) << c.folder;
        ASSERT_EQ(log.lines().size(), 1u) << c.folder;
        EXPECT_EQ(log.lines()[0].level, FakeLog::Level::Error);
        // Only the start and the end of the line are compared, because the loader puts the file's
        // path between them and the temporary folder's name is not known beforehand.
        EXPECT_THAT(log.lines()[0].text, StartsWith(c.start));
        EXPECT_THAT(log.lines()[0].text, ::testing::EndsWith(c.reason));
    }
}

}  // namespace
}  // namespace zarvolt::platform
