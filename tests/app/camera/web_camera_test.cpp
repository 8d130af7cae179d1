/*
 * Runs a WebCamera component against the harness's fake cameras and checks what reaches the feed,
 * the raw image and the aspect-ratio fitter. A test adds its devices, builds the element with
 * make() and then supplies a feed from outside. The feed and the isPlaying flag are separate
 * inputs: the picture is turned and fitted on a frame only when both are there. Results are read
 * from the fake's call log and from the neighbouring components the fixture points to.
 */
#include "app/camera/web_camera.h"

#include <cmath>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/raw_image.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

using ::testing::ElementsAre;

const engine::Color kTint = engine::Color::fromRgba8(10, 200, 30);

// A camera view on its own UI element, as a scene would hold it; the cameras are added before
// make(), since the component reads the list when it is created.
class WebCameraTest : public ::testing::Test {
protected:
    // The image and the fitter go on before WebCamera, so they are already on the element when it
    // is created. raw and fitter stay null until this has run.
    WebCamera& make() {
        engine::Object& element = h.object("CameraView");
        element.addRectTransform();
        // A tilt that no test expects, so a rotation that was merely left alone cannot pass for an
        // upright picture.
        element.transform().setLocalEulerAngles({0, 0, 33});
        raw = &element.addComponent<engine::RawImage>();
        raw->color = kTint;
        fitter = &element.addComponent<engine::AspectRatioFitter>();
        return element.addComponent<WebCamera>();
    }
    // A feed playing the first camera of the list, as an owner would supply it.
    std::shared_ptr<platform::CameraTexture> playingFeed() {
        std::shared_ptr<platform::CameraTexture> feed = h.cameras().createTexture();
        feed->play();
        return feed;
    }
    // This refers to the growing log itself, so a test notes its size before an action and looks
    // only at the entries past it.
    const std::vector<std::string>& cameraCalls() { return h.cameras().calls().list(); }

    test::EngineHarness h;
    engine::RawImage* raw = nullptr;
    engine::AspectRatioFitter* fitter = nullptr;
};

TEST_F(WebCameraTest, WithOneCameraSwitchingDoesNothing) {
    h.cameras().addDevice({"Back", false});
    WebCamera& camera = make();
    EXPECT_TRUE(camera.isOneCam);
    camera.supplyCameraTexture(playingFeed());
    // Playing the feed has already been logged, so the count is taken after it and covers the two
    // switches alone.
    const std::size_t callsBefore = cameraCalls().size();
    camera.SwitchCamera(true);
    camera.SwitchCamera(false);
    EXPECT_EQ(cameraCalls().size(), callsBefore);
    EXPECT_FALSE(camera.ifFrontCam);
}

TEST_F(WebCameraTest, SwitchingRestartsTheFeedOnEveryMatchingCameraSoTheLastOneRuns) {
    h.cameras().addDevice({"Wide", false});
    h.cameras().addDevice({"Selfie", true});
    h.cameras().addDevice({"Tele", false});
    WebCamera& camera = make();
    EXPECT_FALSE(camera.isOneCam);
    auto feed = playingFeed();
    camera.supplyCameraTexture(feed);
    const std::size_t callsBefore = cameraCalls().size();

    camera.SwitchCamera(false);
    // Wide and Tele both match "not front", so each gets stop, rename and play in list order, and
    // Tele, being later, is left running. Selfie is passed over without a call.
    EXPECT_THAT(std::vector(cameraCalls().begin() + callsBefore, cameraCalls().end()),
                ElementsAre("stop(1)", "setDeviceName(1, \"Wide\")", "play(1)", "stop(1)",
                            "setDeviceName(1, \"Tele\")", "play(1)"));
    EXPECT_FALSE(camera.ifFrontCam);
    EXPECT_EQ(h.cameras().liveTextures().front()->deviceName(), "Tele");
    // Switching renames the device on the supplied feed; it does not make a new texture, so the
    // image keeps showing the same object.
    EXPECT_EQ(raw->cameraTexture(), feed);

    camera.SwitchCamera(true);
    EXPECT_TRUE(camera.ifFrontCam);
    EXPECT_EQ(h.cameras().liveTextures().front()->deviceName(), "Selfie");
}

TEST_F(WebCameraTest, WithoutASuppliedFeedNothingNeedingOneHappens) {
    h.cameras().addDevice({"Back", false});
    h.cameras().addDevice({"Front", true});
    WebCamera& camera = make();
    // The flag is set so that the lack of a feed, not the flag, is what keeps the two frames below
    // idle.
    camera.isPlaying.set(true);
    camera.PlayCamera(true);
    camera.SwitchCamera(true);
    h.frames(2);
    EXPECT_EQ(camera.getPhoto(), nullptr);
    // The single entry is the read of the list when the component was created; none of the calls
    // above adds another.
    EXPECT_THAT(cameraCalls(), ElementsAre("devices()"));
    EXPECT_FALSE(camera.ifFrontCam);
    EXPECT_FLOAT_EQ(fitter->aspectRatio, 1.0f);

    camera.setEnabled(false);
    // The flag is cleared with or without a feed, while the blackening depends on having one.
    EXPECT_FALSE(camera.isPlaying.value());
    EXPECT_EQ(raw->color, kTint) << "no feed: the colour stays";
}

TEST_F(WebCameraTest, DisablingWithAFeedBlackensThePictureStopsTheFeedAndMarksItNotPlaying) {
    h.cameras().addDevice({"Back", false});
    WebCamera& camera = make();
    camera.supplyCameraTexture(playingFeed());
    camera.isPlaying.set(true);
    camera.setEnabled(false);
    EXPECT_EQ(raw->color, engine::Color::black());
    EXPECT_FALSE(h.cameras().liveTextures().front()->isPlaying());
    EXPECT_FALSE(camera.isPlaying.value());
    camera.setEnabled(true);
    EXPECT_EQ(raw->color, engine::Color::black()) << "nothing gives the colour back";
}

TEST_F(WebCameraTest, WhilePlayingEachFrameTurnsThePictureUprightMirrorsTheFrontOneAndFitsIt) {
    h.cameras().addDevice({"Back", false}, {.width = 320, .height = 240, .videoRotationAngle = 90});
    h.cameras().addDevice({"Front", true},
                          {.width = 200, .height = 400, .videoRotationAngle = 270});
    WebCamera& camera = make();
    camera.supplyCameraTexture(playingFeed());
    h.frames(1);
    // The feed already has a 320 by 240 picture here, so only the unset flag holds the ratio at
    // its starting value.
    EXPECT_FLOAT_EQ(fitter->aspectRatio, 1.0f) << "not marked playing";

    camera.isPlaying.set(true);
    h.frames(1);
    const glm::vec3 zAxis(0, 0, 1), yAxis(0, 1, 0);
    const auto expectRotation = [&](glm::quat expected) {
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // its absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(raw->object().transform().localRotation(), expected)), 1.0f,
                    1e-5f);
    };
    // A video angle of 90 is undone by -90 about z. The 33 degrees from make() are replaced, not
    // added to.
    expectRotation(glm::angleAxis(glm::radians(-90.0f), zAxis));
    // The ratio is width over height as delivered, about 1.33, and is not swapped for the quarter
    // turn.
    EXPECT_FLOAT_EQ(fitter->aspectRatio, 320.0f / 240.0f);

    camera.SwitchCamera(true);
    h.frames(1);
    // Turned about z first, then about the vertical axis.
    expectRotation(glm::angleAxis(glm::radians(180.0f), yAxis) *
                   glm::angleAxis(glm::radians(-270.0f), zAxis));
    EXPECT_FLOAT_EQ(fitter->aspectRatio, 0.5f);
}

// A feed that has not delivered its first picture has no size; a ratio of 0 / 0 would make the
// element's rectangle meaningless.
TEST_F(WebCameraTest, AFeedWithoutAPictureLeavesTheAspectAlone) {
    h.cameras().addDevice({"Back", false});
    WebCamera& camera = make();
    // This feed is never played, while the flag below is set, so the frame gets as far as looking
    // at the missing size.
    camera.supplyCameraTexture(h.cameras().createTexture());
    camera.isPlaying.set(true);
    h.frames(1);
    EXPECT_FLOAT_EQ(fitter->aspectRatio, 1.0f);
}

TEST_F(WebCameraTest, APhotoIsANewTextureOfTheCurrentPicture) {
    h.cameras().addDevice({"Back", false}, {.width = 8, .height = 6, .color = {1, 2, 3, 255}});
    WebCamera& camera = make();
    camera.supplyCameraTexture(playingFeed());
    const std::unique_ptr<engine::Texture> photo = camera.getPhoto();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 8);
    EXPECT_EQ(photo->height(), 6);
    // The last pixel of an 8 by 6 picture, which shows that the copy reaches the far corner.
    EXPECT_EQ(photo->getPixel(7, 5), engine::Color::fromRgba8(1, 2, 3));
    // The first photo is still held here, so the ids compared belong to two textures that exist at
    // the same time.
    EXPECT_NE(camera.getPhoto()->id(), photo->id());
}

TEST_F(WebCameraTest, ItAsksForNoPermission) {
    WebCamera& camera = make();
    EXPECT_FALSE(camera.RequestPermissionCamera());
    EXPECT_TRUE(h.permissions().calls().empty());
}

}  // namespace
}  // namespace zarvolt::app
