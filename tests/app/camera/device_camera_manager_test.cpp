/*
 * Checks how DeviceCameraManager brings a camera picture onto a raw image: once enabled it waits
 * out a short delay, sees to the permission, picks a back camera, starts a feed and shows the
 * image when the picture is large enough. CameraRun wires the manager to fake permissions, cameras
 * and preferences, and tests drive it by enabling its object, stepping time and answering the
 * dialog. Results are read from the fakes' call lists, the manager's flags and the recorded
 * switches. An answer to the dialog takes effect through the return of focus, so frames have to
 * run after it.
 */
#include "app/camera/device_camera_manager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/render/render_device.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_harness.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::app {
namespace {

using platform::FakeCameraFeed;
using platform::FakePermissions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kCamera = "android.permission.CAMERA";
constexpr const char* kSettingKey = "DeviceCameraIsAllowedBySettings";

// The manager on an object of its own, inactive until enable(), driving a full-screen raw image
// with its aspect-ratio fitter, as the main scene holds them.
struct CameraRun {
    CameraRun() {
        // 33 degrees is a marker that none of the tested camera angles produces, so a picture not
        // yet turned can be told from one turned to 0.
        view.transform().setLocalEulerAngles({0, 0, 33});
        manager.rawImage = raw;
        manager.aspectRatioFilter = fitter;
        manager.OnCameraSwitch = [this](bool playing) { switches.push_back(playing); };
    }

    void enable() { holder.setActive(true); }
    void disable() { holder.setActive(false); }
    void grant() { h.permissions().grant(kCamera); }
    void addBack(std::string name = "Back", FakeCameraFeed feed = {}) {
        h.cameras().addDevice({std::move(name), false}, feed);
    }
    int texturesMade() { return h.cameras().calls().countOf("createTexture"); }
    int requests() { return h.permissions().calls().countOf("request"); }
    bool shown() const { return raw.enabled(); }
    // Enables with the permission granted and one back camera, and runs to the feed's start.
    void startPlaying(FakeCameraFeed feed = {}) {
        grant();
        addBack("Back", feed);
        enable();
        h.advance(0.25);
    }

    // Declared before the harness, whose teardown still reports the last switch.
    std::vector<bool> switches;
    test::EngineHarness h;
    engine::Object& view = uiObject(h, "WebCam");
    engine::RawImage& raw = view.addComponent<engine::RawImage>();
    engine::AspectRatioFitter& fitter = view.addComponent<engine::AspectRatioFitter>();
    // Inactive before the manager is added, so that the constructor body can assign the image,
    // fitter and callback before enable() sets it going.
    engine::Object& holder = inactiveObject(h, "DeviceCameraManager");
    DeviceCameraManager& manager = holder.addComponent<DeviceCameraManager>();

private:
    static engine::Object& uiObject(test::EngineHarness& h, std::string name) {
        engine::Object& object = h.object(std::move(name));
        object.addRectTransform();
        return object;
    }
    static engine::Object& inactiveObject(test::EngineHarness& h, std::string name) {
        engine::Object& object = h.object(std::move(name));
        object.setActive(false);
        return object;
    }
};

class DeviceCameraManagerTest : public ::testing::Test, protected CameraRun {};

void expectTurnedAboutZ(const glm::quat& rotation, float degrees) {
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 180 and -180 degrees both pass. The dot is the cosine of half the angle between
    // the two, so a tolerance of 1e-5 lets through about half a degree.
    const glm::quat expected = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(rotation, expected)), 1.0f, 1e-5f) << "expected " << degrees;
}

TEST_F(DeviceCameraManagerTest, WithThePermissionTheFeedStartsAQuarterSecondAfterEnabling) {
    grant();
    addBack();
    enable();
    EXPECT_FALSE(shown()) << "hidden from creation";
    // One frame short of the quarter second no texture exists; the next frame makes it, names the
    // device and plays it. The default feed is large enough at once, so image, flag and callback
    // change in that same frame.
    h.advance(0.25 - 1.0 / 60);
    EXPECT_EQ(texturesMade(), 0);
    h.frames(1);
    EXPECT_EQ(requests(), 0);
    EXPECT_THAT(h.cameras().calls().list(), ElementsAre("devices()", "createTexture()",
                                                        "setDeviceName(1, \"Back\")", "play(1)"));
    EXPECT_TRUE(shown());
    EXPECT_TRUE(manager.IsPlaying());
    EXPECT_THAT(switches, ElementsAre(true));
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 640.0f / 480.0f);
    EXPECT_EQ(raw.cameraTexture().get(), h.cameras().liveTextures().front());
}

TEST_F(DeviceCameraManagerTest, WithoutThePermissionTheDialogIsRequestedHalfASecondAfterEnabling) {
    addBack();
    enable();
    h.advance(0.5 - 1.0 / 60);
    EXPECT_EQ(requests(), 0);
    h.frames(1);
    // The list is exact and in order: two lookups, then one request. One more lookup in the
    // manager would fail this test, even if the user noticed nothing.
    EXPECT_THAT(h.permissions().calls().list(),
                ElementsAre("isGranted(\"android.permission.CAMERA\")",
                            "isGranted(\"android.permission.CAMERA\")",
                            "request(\"android.permission.CAMERA\")"));
    EXPECT_TRUE(manager.PermissionRequestPending);
    EXPECT_EQ(h.permissions().dialogShown(), kCamera);
    EXPECT_FALSE(shown());
}

// The dialog is up from the request; the user's answer gives the focus back.
TEST_F(DeviceCameraManagerTest, AGrantInTheDialogStartsTheFeedOneFrameAfterTheFocusReturns) {
    addBack();
    enable();
    h.advance(0.5);
    h.frames(3);
    EXPECT_TRUE(manager.PermissionRequestPending) << "the focus loss alone answers nothing";
    h.permissions().answer(true);
    // Two frames are needed after an answer: in the first the focus comes back, in the second the
    // manager acts on it. The tests of a refusal run two frames for the same reason.
    h.frames(1);
    EXPECT_EQ(texturesMade(), 0) << "the focus came back in this frame";
    h.frames(1);
    EXPECT_EQ(texturesMade(), 1);
    EXPECT_FALSE(manager.PermissionRequestPending);
    EXPECT_TRUE(manager.IsPlaying());
    EXPECT_FALSE(manager.SwitchRequestFailed);
}

TEST_F(DeviceCameraManagerTest, ARefusalIsRecordedAndShowsNothingAndTheNextEnableAsksAgain) {
    h.permissions().scriptAnswer(kCamera, FakePermissions::Answer::Refuse);
    addBack();
    enable();
    h.advance(0.5);
    h.frames(2);
    EXPECT_TRUE(manager.SwitchRequestFailed);
    EXPECT_FALSE(manager.PermissionRequestPending);
    EXPECT_FALSE(shown());
    EXPECT_EQ(texturesMade(), 0);
    EXPECT_THAT(switches, IsEmpty());

    disable();
    enable();
    h.advance(0.5);
    EXPECT_EQ(requests(), 2);
}

TEST_F(DeviceCameraManagerTest, ASilentRefusalStaysPendingUntilTheNextFocusGain) {
    h.permissions().scriptAnswer(kCamera, FakePermissions::Answer::RefuseWithoutDialog);
    addBack();
    enable();
    h.advance(0.5);
    // No dialog opened, so no focus was lost and none can return; even 5 s leave the request
    // unanswered. A later focus loss and gain then serves as the answer, and since the permission
    // is still missing it counts as a refusal.
    h.advance(5);
    EXPECT_TRUE(manager.PermissionRequestPending);
    EXPECT_FALSE(manager.SwitchRequestFailed);

    h.host().setFocus(false);
    h.frames(2);
    EXPECT_TRUE(manager.PermissionRequestPending) << "a focus loss changes nothing";
    h.host().setFocus(true);
    h.frames(2);
    EXPECT_FALSE(manager.PermissionRequestPending);
    EXPECT_TRUE(manager.SwitchRequestFailed);
    EXPECT_EQ(texturesMade(), 0);
}

TEST_F(DeviceCameraManagerTest, AFocusGainWithoutAPendingRequestChangesNothing) {
    startPlaying();
    // With the feed already playing, the regained focus must not be taken for an answer, which
    // could start a second texture or report another switch.
    h.host().setFocus(false);
    h.host().setFocus(true);
    h.frames(3);
    EXPECT_EQ(texturesMade(), 1);
    EXPECT_FALSE(manager.SwitchRequestFailed);
    EXPECT_THAT(switches, ElementsAre(true));
}

struct NoBackCameraCase {
    const char* what;
    std::vector<platform::CameraDeviceInfo> devices;
    const char* line;
};

TEST(DeviceCameraManagerChoice, WithoutABackCameraOneErrorLineAndNoPicture) {
    for (const NoBackCameraCase& c : {
             NoBackCameraCase{"no camera", {}, "CAMERA: no cameras detected."},
             NoBackCameraCase{"front cameras only",
                              {{"Front", true}, {"Selfie", true}},
                              "CAMERA: no back cameras detected."},
         }) {
        SCOPED_TRACE(c.what);
        CameraRun run;
        run.grant();
        for (const platform::CameraDeviceInfo& device : c.devices) {
            run.h.cameras().addDevice(device);
        }
        run.enable();
        run.h.advance(1);
        EXPECT_THAT(run.h.log().lines(),
                    ElementsAre(platform::FakeLog::Line{platform::FakeLog::Level::Error, c.line}));
        EXPECT_EQ(run.texturesMade(), 0);
        EXPECT_FALSE(run.manager.IsPlaying());
        EXPECT_FALSE(run.shown());
        EXPECT_THAT(run.switches, IsEmpty());
    }
}

// What the game screen says over a black picture. A start on its way is no problem yet, and a
// disabled manager has none to tell.
TEST(DeviceCameraManagerProblems, EachWayToNoPictureIsToldApartFromAStartOnItsWay) {
    using Problem = DeviceCameraManager::PictureProblem;
    // Each case is read three times: at 0.2 s, before either the 0.25 s or the 0.5 s wait is over,
    // at 1.2 s, and after disabling. The slow feed needs 600 frames, far more than 1.2 s holds, so
    // it still counts as starting and has no problem to tell.
    const struct {
        const char* what;
        std::function<void(CameraRun&)> setUp;
        Problem starting;
        Problem after;
    } cases[] = {
        {"a picture", [](CameraRun& run) { run.grant(), run.addBack(); }, Problem::None,
         Problem::None},
        {"no camera", [](CameraRun& run) { run.grant(); }, Problem::None, Problem::NoCamera},
        {"front cameras only",
         [](CameraRun& run) {
             run.grant(), run.h.cameras().addDevice({"Front", true});
         },
         Problem::None, Problem::NoCamera},
        {"permission refused",
         [](CameraRun& run) {
             run.addBack();
             run.h.permissions().scriptAnswer(kCamera, FakePermissions::Answer::Refuse);
         },
         Problem::None, Problem::PermissionRefused},
        {"a feed that fails",
         [](CameraRun& run) { run.grant(), run.addBack("Back", {.fails = true}); }, Problem::None,
         Problem::NoPicture},
        {"a feed slow to its first picture",
         [](CameraRun& run) { run.grant(), run.addBack("Back", {.framesBeforeReady = 600}); },
         Problem::None, Problem::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CameraRun run;
        c.setUp(run);
        run.enable();
        run.h.advance(0.2);
        EXPECT_EQ(run.manager.pictureProblem(), c.starting);
        run.h.advance(1);
        EXPECT_EQ(run.manager.pictureProblem(), c.after);
        run.disable();
        EXPECT_EQ(run.manager.pictureProblem(), c.after == Problem::PermissionRefused
                                                    ? Problem::PermissionRefused
                                                    : Problem::None);
    }
}

TEST_F(DeviceCameraManagerTest, TheFirstBackCameraInListOrderIsUsed) {
    grant();
    h.cameras().addDevice({"Front", true});
    addBack("Wide");
    addBack("Tele");
    enable();
    h.advance(0.25);
    EXPECT_EQ(h.cameras().calls().count("setDeviceName(1, \"Wide\")"), 1);
    EXPECT_EQ(h.cameras().liveTextures().front()->deviceName(), "Wide");
}

struct TurnCase {
    int rotationAngle;
    bool mirrored;
    float z;
    engine::RectF uv;
};

// The angle is 180 for a mirrored picture or 0 for a plain one, less the reported rotation: 270
// mirrored gives 180 - 270 = -90, and 90 plain gives 0 - 90 = -90. The flipped rect starts at 1
// and has a width of -1, so the picture is read from right to left.
TEST(DeviceCameraManagerTurn, ThePictureIsTurnedByMirroringLessRotationAndMirroredByItsUvRect) {
    const engine::RectF plain{0, 0, 1, 1}, flipped{1, 0, -1, 1};
    for (const TurnCase& c : {
             TurnCase{90, false, -90, plain},
             TurnCase{90, true, 90, flipped},
             TurnCase{270, true, -90, flipped},
             TurnCase{0, true, 180, flipped},
             TurnCase{0, false, 0, plain},
             TurnCase{180, false, -180, plain},
         }) {
        SCOPED_TRACE(testing::Message() << c.rotationAngle << (c.mirrored ? " mirrored" : ""));
        CameraRun run;
        run.startPlaying(
            {.videoRotationAngle = c.rotationAngle, .videoVerticallyMirrored = c.mirrored});
        expectTurnedAboutZ(run.view.transform().localRotation(), c.z);
        EXPECT_EQ(run.raw.uvRect, c.uv);
    }
}

TEST_F(DeviceCameraManagerTest, ThePictureWaitsHiddenUntilBothSidesReach100Pixels) {
    startPlaying({.framesBeforeReady = 30});
    EXPECT_EQ(texturesMade(), 1);
    // The feed started in the last frame of startPlaying, and the 30th frame from there brings the
    // full size. Until then the marker turn of 33 and the fitter's ratio of 1 stay untouched, as
    // neither may be taken from the small starting picture.
    h.frames(29);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(manager.IsPlaying());
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 1.0f) << "no ratio from the starting picture";
    expectTurnedAboutZ(view.transform().localRotation(), 33);
    h.frames(1);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(manager.IsPlaying());
    expectTurnedAboutZ(view.transform().localRotation(), 0);
}

TEST_F(DeviceCameraManagerTest, AFeedThatNeverReaches100PixelsHighWaitsWithoutAnError) {
    // The width of 200 passes and the height of 99 falls one pixel short, so the width alone
    // cannot decide. The feed runs although it is never shown, and disabling must still stop it.
    startPlaying({.width = 200, .height = 99});
    h.advance(10);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(manager.IsPlaying());
    EXPECT_TRUE(h.log().lines().empty());
    disable();
    EXPECT_THAT(h.cameras().calls().list(), testing::Contains("stop(1)"));
}

TEST_F(DeviceCameraManagerTest, TheAspectIsRefreshedEveryFrameButTheTurnOnlyOncePerStart) {
    startPlaying({.videoRotationAngle = 90});
    // Both values are spoilt by hand. After one frame the ratio is back at 640 / 480, about 1.33,
    // while the turn of 12 degrees stays, so a rotation set from outside during play is not
    // overwritten.
    fitter.aspectRatio = 5;
    view.transform().setLocalEulerAngles({0, 0, 12});
    h.frames(1);
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 640.0f / 480.0f);
    expectTurnedAboutZ(view.transform().localRotation(), 12);
}

// How each state is reached from a freshly made manager.
struct StateCase {
    const char* state;
    std::function<void(CameraRun&)> reach;
};

TEST(DeviceCameraManagerStates, DisablingInAnyStateStopsEverythingAndReturnsToIdle) {
    // Each entry leaves the manager at one point of its path: 0.2 s lies inside the 0.25 s start
    // delay, at 0.5 s the request goes out, and 600 frames keep a feed too small to show.
    const std::vector<StateCase> cases = {
        {"idle",
         [](CameraRun& run) {
             run.addBack();
             run.enable();
             run.manager.Stop();
         }},
        {"start delay",
         [](CameraRun& run) {
             run.grant();
             run.addBack();
             run.enable();
             run.h.advance(0.2);
         }},
        {"awaiting permission",
         [](CameraRun& run) {
             run.addBack();
             run.enable();
             run.h.advance(0.5);
         }},
        {"starting", [](CameraRun& run) { run.startPlaying({.framesBeforeReady = 600}); }},
        {"playing", [](CameraRun& run) { run.startPlaying(); }},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.state);
        CameraRun run;
        c.reach(run);
        const bool pending = run.manager.PermissionRequestPending;
        const int texturesBefore = run.texturesMade();
        const int requestsBefore = run.requests();
        // Reaching the state may already have reported switches, such as true when playing, so
        // they are dropped. What follows must be a single false, even from idle.
        run.switches.clear();

        run.disable();
        EXPECT_FALSE(run.shown());
        EXPECT_EQ(run.raw.cameraTexture(), nullptr);
        EXPECT_FALSE(run.manager.IsPlaying());
        EXPECT_THAT(run.switches, ElementsAre(false));
        EXPECT_EQ(run.manager.PermissionRequestPending, pending) << "left as it was";
        for (const platform::FakeCameraTexture* texture : run.h.cameras().liveTextures()) {
            EXPECT_FALSE(texture->isPlaying());
        }

        // Nothing that was waiting goes on: no start, no request, no answer taken up.
        run.h.advance(2);
        if (run.h.permissions().dialogShown()) {
            run.h.permissions().answer(true);
        }
        run.h.advance(1);
        EXPECT_EQ(run.texturesMade(), texturesBefore);
        EXPECT_EQ(run.requests(), requestsBefore);
        EXPECT_THAT(run.switches, ElementsAre(false));
        EXPECT_FALSE(run.shown());
    }
}

TEST_F(DeviceCameraManagerTest, EachEnableStartsANewFeedAndTheOldOneIsReleasedAtOnce) {
    startPlaying();
    disable();
    EXPECT_EQ(h.cameras().liveTextures().size(), 1u) << "stopped, kept until the next start";
    enable();
    h.advance(0.25);
    // The count of textures made grows to 2 while one is held, so the start let go of the old one.
    // It was stopped by the disable and is not stopped a second time.
    EXPECT_EQ(texturesMade(), 2);
    ASSERT_EQ(h.cameras().liveTextures().size(), 1u);
    EXPECT_EQ(h.cameras().liveTextures().front()->number(), 2);
    EXPECT_EQ(h.cameras().calls().count("stop(1)"), 1);
}

TEST_F(DeviceCameraManagerTest, StopBeforeAnyFeedStillHidesClearsAndReportsNotPlaying) {
    enable();
    // No feed has run, so the image is shown and given a plain texture by hand; Stop has to undo
    // both, whoever put them there.
    raw.setEnabled(true);
    raw.setTexture(std::make_shared<engine::Texture>(4, 4));
    manager.Stop();
    EXPECT_FALSE(shown());
    EXPECT_EQ(raw.texture(), nullptr);
    EXPECT_THAT(switches, ElementsAre(false));
    manager.IsPlaying(false);
    EXPECT_THAT(switches, ElementsAre(false, false)) << "a repeat of the same value calls again";
}

TEST_F(DeviceCameraManagerTest, SwitchBySettingsStopsARunningFeedAndStartsANewOneWhenPressedAgain) {
    startPlaying();
    manager.SwitchRequestFailed = true;
    manager.SwitchBySettings();
    EXPECT_FALSE(manager.SwitchRequestFailed);
    EXPECT_EQ(h.preferences().getInt(kSettingKey, -1), 0);
    EXPECT_FALSE(manager.IsAllowedBySettings());
    EXPECT_FALSE(manager.IsPlaying());
    EXPECT_FALSE(shown());
    EXPECT_EQ(h.cameras().calls().count("stop(1)"), 1);

    // No time is stepped between this press and the checks: with the permission held, the feed
    // starts inside the call, unlike after an enable, which waits 0.25 s.
    manager.SwitchBySettings();
    EXPECT_EQ(h.preferences().getInt(kSettingKey, -1), 1);
    EXPECT_TRUE(manager.IsAllowedBySettings());
    EXPECT_EQ(texturesMade(), 2) << "granted: no delay";
    EXPECT_TRUE(manager.IsPlaying());
    EXPECT_THAT(switches, ElementsAre(true, false, true));
}

TEST_F(DeviceCameraManagerTest, SwitchBySettingsAfterARefusalAsksAgain) {
    h.permissions().scriptAnswer(kCamera, FakePermissions::Answer::Refuse);
    addBack();
    enable();
    h.advance(0.5);
    h.frames(2);
    ASSERT_TRUE(manager.SwitchRequestFailed);

    // Hold replaces the scripted refusal before the press, so the new dialog stays up until
    // answer() grants it. The request goes out during the press itself, without the half second
    // that an enable waits.
    h.permissions().scriptAnswer(kCamera, FakePermissions::Answer::Hold);
    manager.SwitchBySettings();
    EXPECT_FALSE(manager.SwitchRequestFailed);
    EXPECT_EQ(requests(), 2);
    EXPECT_TRUE(manager.PermissionRequestPending);
    h.permissions().answer(true);
    h.frames(2);
    EXPECT_TRUE(manager.IsPlaying());
    EXPECT_TRUE(manager.IsAllowedBySettings());
}

TEST(DeviceCameraManagerSetting, AReadBeforeAnyWriteGivesTheStoredChoice) {
    for (const auto& [stored, expected] : {std::pair{-1, false}, {0, false}, {1, true}}) {
        test::EngineHarness h;
        if (stored >= 0) {
            h.preferences().setInt(kSettingKey, stored);
        }
        auto& manager = h.add<DeviceCameraManager>("DeviceCameraManager");
        EXPECT_EQ(manager.IsAllowedBySettings(), expected) << "stored " << stored;
        // Read once: a later change of the store by other means is not seen.
        h.preferences().setInt(kSettingKey, expected ? 0 : 1);
        EXPECT_EQ(manager.IsAllowedBySettings(), expected) << "stored " << stored;
    }
}

TEST(DeviceCameraManagerInstance, FindsTheActiveOneCachesItAndLooksAgainOnceItIsDestroyed) {
    test::EngineHarness h;
    EXPECT_EQ(DeviceCameraManager::Instance(h.engine()), nullptr);
    engine::Object& hidden = h.object("Hidden");
    hidden.setActive(false);
    hidden.addComponent<DeviceCameraManager>();
    EXPECT_EQ(DeviceCameraManager::Instance(h.engine()), nullptr) << "an inactive one is not found";

    // A null result is not kept: after two of them the first active manager is found. A found one
    // is kept, so Second is passed over until First has been destroyed and a frame has run.
    auto& first = h.add<DeviceCameraManager>("First");
    EXPECT_EQ(DeviceCameraManager::Instance(h.engine()), &first);
    auto& second = h.add<DeviceCameraManager>("Second");
    EXPECT_EQ(DeviceCameraManager::Instance(h.engine()), &first) << "cached";
    h.engine().destroy(first.object());
    h.frames(1);
    EXPECT_EQ(DeviceCameraManager::Instance(h.engine()), &second);
}

// The feed's pictures reach the screen through the raw image.
TEST(DeviceCameraManagerPicture, ThePlayingFeedIsDrawnBehindAndNothingBeforeIt) {
    // Declared before the harness and so destroyed after it, which matters because the UI system
    // is handed a bare pointer to the device.
    auto device = engine::RenderDevice::createOffscreen(40, 30);
    ASSERT_TRUE(device) << device.error();
    test::EngineHarness h;
    auto& ui = h.engine().runState<engine::UiSystem>();
    // A reference size equal to the target's makes one interface unit one pixel, so the 40 by 30
    // image covers the target and (20, 15) lies at its centre.
    ui.setReferenceSize({40, 30});
    ui.setRenderDevice(device->get());
    engine::Object& canvas = h.object("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& image =
        test::uiElement(canvas, "WebCam", {0, 0, 40, 30}).addComponent<engine::RawImage>();
    h.permissions().grant(kCamera);
    h.cameras().addDevice({"Back", false}, {.framesBeforeReady = 2, .color = {200, 40, 10, 255}});
    engine::Object& holder = h.object("DeviceCameraManager");
    holder.setActive(false);
    holder.addComponent<DeviceCameraManager>().rawImage = image;
    holder.setActive(true);

    // The feed starts at 0.25 s but needs 2 frames to reach its size, so the pixel is still black;
    // two frames later it has the feed's colour.
    h.advance(0.25);
    EXPECT_EQ(test::pixelAt((*device)->readPixels(), 20, 15), (test::Rgba{0, 0, 0, 255}));
    h.frames(2);
    EXPECT_EQ(test::pixelAt((*device)->readPixels(), 20, 15), (test::Rgba{200, 40, 10, 255}));
}

}  // namespace
}  // namespace zarvolt::app
