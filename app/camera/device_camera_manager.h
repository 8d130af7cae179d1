#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/routine/routine.h"
#include "platform/cameras.h"

namespace zarvolt::platform {
class PreferenceStore;
}

namespace zarvolt::engine {
class AspectRatioFitter;
class Engine;
class Object;
class RawImage;
}  // namespace zarvolt::engine

namespace zarvolt::app {

// The live picture of the back camera behind the game screen. The camera follows the enabled
// state: each enable asks for the camera permission when it is missing and starts a new feed a
// moment later (0.25 s with the permission, 0.5 s without); a disable stops it. The picture stays
// hidden until the feed delivers real pictures (both sides at least 100 pixels); it is then shown
// turned upright and mirrored as the camera reports.
class DeviceCameraManager : public engine::Component {
public:
    static constexpr int kMinPictureSide = 100;

    // The single camera manager: the cached one, or else the first active one in the loaded
    // scenes (cached, possibly null). It never makes one.
    static DeviceCameraManager* Instance(engine::Engine& engine);

    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::AspectRatioFitter> aspectRatioFilter;
    // Called with the value on every write of IsPlaying, also one that changes nothing.
    std::function<void(bool)> OnCameraSwitch;

    // From the permission request until the next focus gain deals with it.
    bool PermissionRequestPending = false;
    // The user refused the camera permission; cleared by SwitchBySettings.
    bool SwitchRequestFailed = false;

    // The user's camera on/off choice, kept in the preference store. A read before any write in
    // the run gives the stored choice (off when none is stored).
    bool IsAllowedBySettings();
    void IsAllowedBySettings(bool value);
    // Whether the camera permission is granted, asked of the platform at each read.
    bool IsAllowedByDevice() const;
    bool IsPlaying() const { return m_isPlaying; }
    void IsPlaying(bool value);

    // Why no picture shows, for the screen to say so: none while one shows or is on its way.
    enum class PictureProblem { None, NoCamera, PermissionRefused, NoPicture };
    PictureProblem pictureProblem() const;

    void Play();
    void Stop();
    void SwitchBySettings();
    void RequestPermissionAndroid();
    void Capture();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onFocus(bool hasFocus) override;

private:
    engine::Routine WtPlay();
    engine::Routine InitCameraTexture(platform::CameraDeviceInfo backCamera);
    engine::Routine focusRoutine(bool hasFocus);

    bool pictureReady() const;
    void fitAspect();
    void turnAndMirror();
    void hideRawImage();
    platform::PreferenceStore* preferenceStore() const;

    // Shared with rawImage, which draws it; a replaced feed is released as soon as both let go.
    std::shared_ptr<platform::CameraTexture> camTex;
    // The raw image's UI element, whose transform takes the picture's rotation.
    engine::Ref<engine::Object> rectTransform;
    std::optional<bool> m_isAllowed;
    bool m_isPlaying = false;
    // Of the start in progress: no back camera was found, or a feed was started.
    bool m_noCamera = false;
    bool m_feedStarted = false;
};

void declareFields(engine::ComponentFields<DeviceCameraManager>& fields);

}  // namespace zarvolt::app
