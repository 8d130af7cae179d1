/*
 * Runs the back camera feed from permission to visible picture. Enabling waits briefly, then Play
 * resets the start flags and asks for permission; once that is granted, Capture picks a camera and
 * InitCameraTexture waits for real pictures before it shows them and sets IsPlaying. When
 * permission is missing, the start pauses with PermissionRequestPending set, and focusRoutine
 * resumes it on the next focus gain. The waiting steps are routines, so Play and Stop first cancel
 * whatever is in flight, and pictureProblem derives its answer from the flags these steps leave.
 */
#include "app/camera/device_camera_manager.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/core/player_prefs_utility.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/rect_f.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/raw_image.h"
#include "platform/contract.h"
#include "platform/log.h"
#include "platform/permissions.h"
#include "platform/services.h"

namespace zarvolt::app {

namespace {

constexpr std::string_view kCameraPermission = "android.permission.CAMERA";
constexpr const char* kAllowedBySettingsKey = "DeviceCameraIsAllowedBySettings";

struct DeviceCameraManagerInstance {
    engine::Ref<DeviceCameraManager> m_instance;
};

}  // namespace

DeviceCameraManager* DeviceCameraManager::Instance(engine::Engine& engine) {
    engine::Ref<DeviceCameraManager>& cached =
        engine.runState<DeviceCameraManagerInstance>().m_instance;
    // A search that found nothing leaves this empty, so the next call searches again.
    if (!cached) {
        cached = engine.findComponent<DeviceCameraManager>();
    }
    return cached.get();
}

bool DeviceCameraManager::IsAllowedBySettings() {
    // The store is read once; later reads use the cached value. Without a store the cached answer
    // is false.
    if (!m_isAllowed) {
        const platform::PreferenceStore* store = preferenceStore();
        m_isAllowed =
            store && PlayerPrefsUtility::Get(*store, StrictKey<bool>(kAllowedBySettingsKey), false);
    }
    return *m_isAllowed;
}

void DeviceCameraManager::IsAllowedBySettings(bool value) {
    // Cached before the store is tried, so the choice still holds for this run when there is no
    // store.
    m_isAllowed = value;
    if (platform::PreferenceStore* store = preferenceStore()) {
        PlayerPrefsUtility::Set(*store, StrictKey<bool>(kAllowedBySettingsKey), value);
    }
}

bool DeviceCameraManager::IsAllowedByDevice() const {
    const platform::Permissions* permissions = services().permissions;
    return permissions && permissions->isGranted(kCameraPermission);
}

void DeviceCameraManager::IsPlaying(bool value) {
    m_isPlaying = value;
    if (OnCameraSwitch) {
        OnCameraSwitch(value);
    }
}

// The order of the tests matters: a shown picture outranks old failure flags, and a refusal counts
// only while no newer request is pending.
DeviceCameraManager::PictureProblem DeviceCameraManager::pictureProblem() const {
    if (m_isPlaying) {
        return PictureProblem::None;
    }
    if (SwitchRequestFailed && !PermissionRequestPending) {
        return PictureProblem::PermissionRefused;
    }
    if (m_noCamera) {
        return PictureProblem::NoCamera;
    }
    // A feed was started but is not running. One that runs without a first picture yet falls
    // through to None, as it is still on its way.
    if (m_feedStarted && camTex && !camTex->isPlaying()) {
        return PictureProblem::NoPicture;
    }
    return PictureProblem::None;
}

void DeviceCameraManager::Play() {
    m_noCamera = false;
    m_feedStarted = false;
    // Must come before RequestPermissionAndroid, which can start InitCameraTexture within the same
    // call; the other way round, the new start would be cancelled too.
    stopAllRoutines();
    hideRawImage();
    RequestPermissionAndroid();
}

void DeviceCameraManager::Stop() {
    m_noCamera = false;
    m_feedStarted = false;
    stopAllRoutines();
    if (camTex) {
        camTex->stop();
    }
    if (engine::RawImage* image = rawImage.get()) {
        image->setEnabled(false);
        // The image lets go of the feed, but camTex keeps it, stopped, until the next start
        // replaces it.
        image->clearTexture();
    }
    IsPlaying(false);
}

void DeviceCameraManager::SwitchBySettings() {
    SwitchRequestFailed = false;
    // Asks the feed itself and not m_isPlaying, so a feed still waiting for its first picture is
    // switched off instead of started a second time.
    if (camTex && camTex->isPlaying()) {
        IsAllowedBySettings(false);
        Stop();
    } else {
        IsAllowedBySettings(true);
        Play();
    }
}

void DeviceCameraManager::RequestPermissionAndroid() {
    if (IsAllowedByDevice()) {
        Capture();
        return;
    }
    if (platform::Permissions* permissions = services().permissions) {
        permissions->request(kCameraPermission);
    }
    // Nothing waits for an answer here: the flag makes the next focus gain check the permission.
    // It is set even when the platform has no permission service, and that check then ends as a
    // refusal.
    PermissionRequestPending = true;
}

void DeviceCameraManager::Capture() {
    platform::Cameras* cameras = services().cameras;
    const std::vector<platform::CameraDeviceInfo> devices =
        cameras ? cameras->devices() : std::vector<platform::CameraDeviceInfo>{};
    // A platform without a camera service gives the same empty list as a device without cameras,
    // so both end as NoCamera.
    if (devices.empty()) {
        log().error("CAMERA: no cameras detected.");
        m_noCamera = true;
        return;
    }
    // Takes the first camera in the platform's order that does not face front.
    const auto backCamera = std::find_if(
        devices.begin(), devices.end(),
        [](const platform::CameraDeviceInfo& device) { return !device.isFrontFacing; });
    if (backCamera == devices.end()) {
        log().error("CAMERA: no back cameras detected.");
        m_noCamera = true;
        return;
    }
    startRoutine(InitCameraTexture(*backCamera));
}

void DeviceCameraManager::onCreate() {
    hideRawImage();
    if (engine::RawImage* image = rawImage.get()) {
        rectTransform = image->object();
    }
}

void DeviceCameraManager::onEnable() {
    startRoutine(WtPlay());
}

void DeviceCameraManager::onDisable() {
    Stop();
}

void DeviceCameraManager::onUpdate() {
    // Fitted again each frame, so the ratio follows a feed whose picture size changes while it
    // plays.
    if (m_isPlaying && pictureReady()) {
        fitAspect();
    }
}

void DeviceCameraManager::onFocus(bool hasFocus) {
    startRoutine(focusRoutine(hasFocus));
}

engine::Routine DeviceCameraManager::WtPlay() {
    co_await engine::seconds(IsAllowedByDevice() ? 0.25 : 0.5);
    // Keep this the last step: Play stops all routines of the component, and this is one of them.
    Play();
}

// The camera is taken by value because the device list it comes from is a local of Capture, while
// the coroutine can outlive that call. Capture starts this only after the camera service has
// listed a device, so the service is not null here.
engine::Routine DeviceCameraManager::InitCameraTexture(platform::CameraDeviceInfo backCamera) {
    camTex = services().cameras->createTexture();
    camTex->setDeviceName(backCamera.name);
    camTex->play();
    m_feedStarted = true;
    if (engine::RawImage* image = rawImage.get()) {
        image->setTexture(camTex);
    }
    // A feed that never reaches the minimum size keeps the routine here with the image hidden,
    // until Play or Stop ends it.
    while (!pictureReady()) {
        co_await engine::nextFrame();
    }
    fitAspect();
    turnAndMirror();
    if (engine::RawImage* image = rawImage.get()) {
        image->setEnabled(true);
    }
    IsPlaying(true);
}

engine::Routine DeviceCameraManager::focusRoutine(bool hasFocus) {
    co_await engine::nextFrame();
    // Losing focus leaves the pending flag set, so the gain that follows still finds the request
    // to settle.
    if (!hasFocus || !PermissionRequestPending) {
        co_return;
    }
    // Cleared before the outcome is handled, so a further focus gain does not start a second
    // capture for the same request.
    PermissionRequestPending = false;
    if (IsAllowedByDevice()) {
        Capture();
    } else {
        SwitchRequestFailed = true;
    }
}

bool DeviceCameraManager::pictureReady() const {
    return camTex && camTex->width() >= kMinPictureSide && camTex->height() >= kMinPictureSide;
}

void DeviceCameraManager::fitAspect() {
    if (engine::AspectRatioFitter* fitter = aspectRatioFilter.get()) {
        // Both callers check pictureReady first, so the height is at least 100 and never zero. A
        // 1920 by 1080 picture gives about 1.78.
        fitter->aspectRatio =
            static_cast<float>(camTex->width()) / static_cast<float>(camTex->height());
    }
}

// A mirrored feed is flipped left to right by the texture rectangle; with the extra half turn it
// ends up flipped top to bottom, as the camera's mirroring asks.
void DeviceCameraManager::turnAndMirror() {
    const bool mirrored = camTex->videoVerticallyMirrored();
    // The feed's angle is undone by turning the opposite way: an angle of 90 gives -90, or 180 -
    // 90 = 90 when mirrored.
    const int z = (mirrored ? 180 : 0) - camTex->videoRotationAngle();
    if (engine::Object* element = rectTransform.get()) {
        element->transform().setLocalEulerAngles({0.0f, 0.0f, static_cast<float>(z)});
    }
    if (engine::RawImage* image = rawImage.get()) {
        // The mirrored rectangle starts at the right edge with width -1, so the texture is read
        // from right to left.
        image->uvRect = mirrored ? engine::RectF{1, 0, -1, 1} : engine::RectF{0, 0, 1, 1};
    }
}

void DeviceCameraManager::hideRawImage() {
    if (engine::RawImage* image = rawImage.get()) {
        image->setEnabled(false);
    }
}

// Can return null after reporting the failure, so callers test the result.
platform::PreferenceStore* DeviceCameraManager::preferenceStore() const {
    platform::PreferenceStore* store = services().preferences;
    if (!store) {
        platform::contractFailed(&log(),
                                 "DeviceCameraManager: the platform lends no preference store");
    }
    return store;
}

}  // namespace zarvolt::app
