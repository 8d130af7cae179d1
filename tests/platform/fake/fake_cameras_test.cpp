/*
 * Plays textures on two scripted cameras and moves them on by hand with update(), which stands for
 * one frame. A texture gets its device name first, then play() picks the feed, and later updates
 * change its size and picture. The tests read this back through the texture, the call log and the
 * list of live textures.
 */
#include "platform/fake/fake_cameras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarvolt::platform {
namespace {

using ::testing::ElementsAre;

class FakeCamerasTest : public ::testing::Test {
protected:
    // Front keeps the default feed, while Back spells out its own, so tests can tell from the size
    // alone which one plays.
    FakeCamerasTest() {
        cameras.addDevice({"Front", true});
        cameras.addDevice({"Back", false}, {.width = 1280,
                                            .height = 720,
                                            .framesBeforeReady = 3,
                                            .videoRotationAngle = 90,
                                            .videoVerticallyMirrored = true});
    }

    std::unique_ptr<CameraTexture> playing(std::string_view device) {
        auto texture = cameras.createTexture();
        texture->setDeviceName(device);
        texture->play();
        return texture;
    }

    FakeCameras cameras;
};

TEST_F(FakeCamerasTest, ListsTheScriptedDevicesInOrder) {
    EXPECT_THAT(cameras.devices(),
                ElementsAre(CameraDeviceInfo{"Front", true}, CameraDeviceInfo{"Back", false}));
}

TEST_F(FakeCamerasTest, SizeStaysSmallForTheScriptedFramesThenBecomesReal) {
    auto texture = playing("Back");
    // With framesBeforeReady at 3, the size is read before each update: frames 0, 1 and 2 are
    // small, and the third update makes it 1280 by 720.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(texture->width(), FakeCameras::startingSize) << "frame " << frame;
        EXPECT_EQ(texture->height(), FakeCameras::startingSize) << "frame " << frame;
        cameras.update();
    }
    EXPECT_EQ(texture->width(), 1280);
    EXPECT_EQ(texture->height(), 720);
    EXPECT_EQ(texture->videoRotationAngle(), 90);
    EXPECT_TRUE(texture->videoVerticallyMirrored());
    EXPECT_EQ(texture->frame().byteSize(), texture->frame().rgba.size());
}

TEST_F(FakeCamerasTest, PlayingAgainStartsSmallAgain) {
    auto texture = playing("Back");
    for (int frame = 0; frame < 3; ++frame) {
        cameras.update();
    }
    // The feed was ready after three updates, so the small size below shows that play() starts the
    // wait from the beginning.
    texture->stop();
    texture->play();
    EXPECT_EQ(texture->width(), FakeCameras::startingSize);
}

TEST_F(FakeCamerasTest, ANewPictureEveryFrameWhilePlayingOnly) {
    auto texture = playing("Front");
    EXPECT_TRUE(texture->isPlaying());
    // play() itself brings the first picture, and each update while playing adds one; the update
    // after the stop leaves the serial at 2.
    EXPECT_EQ(texture->frameSerial(), 1u);
    cameras.update();
    EXPECT_EQ(texture->frameSerial(), 2u);

    texture->stop();
    cameras.update();
    EXPECT_FALSE(texture->isPlaying());
    EXPECT_EQ(texture->frameSerial(), 2u);
    EXPECT_EQ(texture->width(), 640) << "the last picture stays after a stop";

    PixelImage photo;
    texture->copyPixels(photo);
    EXPECT_EQ(photo.width, 640);
    EXPECT_EQ(photo.rgba[0], FakeCameraFeed{}.color[0]);
}

TEST_F(FakeCamerasTest, DeviceNameChoosesTheFeed) {
    // The width is 640 with no update at all, so the default feed is ready at once.
    EXPECT_EQ(playing("")->width(), 640) << "no name plays the first device";
    EXPECT_FALSE(playing("Gone")->isPlaying());
    EXPECT_EQ(cameras.createTexture()->frameSerial(), 0u) << "no picture before play";
}

TEST_F(FakeCamerasTest, RecordsCallsInOrderAndForgetsDroppedTextures) {
    cameras.devices();
    auto first = playing("Back");
    first->stop();
    auto second = cameras.createTexture();
    first.reset();

    EXPECT_THAT(cameras.calls().list(),
                ElementsAre("devices()", "createTexture()", "setDeviceName(1, \"Back\")", "play(1)",
                            "stop(1)", "createTexture()"));
    // Dropping the first texture takes it off the live list but not out of the call log, and the
    // second keeps its number 2.
    ASSERT_EQ(cameras.liveTextures().size(), 1u);
    EXPECT_EQ(cameras.liveTextures()[0]->number(), 2);
}

}  // namespace
}  // namespace zarvolt::platform
