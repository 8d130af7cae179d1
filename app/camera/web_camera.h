#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/reactive/reactive_value.h"
#include "engine/render/color.h"
#include "platform/cameras.h"

namespace zarvolt::engine {
class AspectRatioFitter;
class Object;
class RawImage;
class Texture;
}  // namespace zarvolt::engine

namespace zarvolt::app {

// A simpler camera background on the UI element that shows the picture: it keeps the device's
// camera list, switches the feed between the front and the back camera, fits the picture's turn
// and aspect every frame and takes snapshots. It never makes its feed: the owner supplies one,
// and without it every operation that needs a feed does nothing. It asks for no permission.
class WebCamera : public engine::Component {
public:
    // Replaced by the raw image of the component's own object when the component is created.
    engine::Ref<engine::RawImage> rawImage;
    // Whether the front camera is the selected one.
    bool ifFrontCam = false;
    // Fewer than two cameras on the device.
    bool isOneCam = true;
    // Whether the picture is running; false again whenever the component is disabled.
    engine::ReactiveValue<bool> isPlaying{false};

    // Hands the component the feed it drives; null takes it away.
    void supplyCameraTexture(std::shared_ptr<platform::CameraTexture> texture);

    // Restarts the feed on every camera facing the way asked, in list order, so the last such
    // camera stays running.
    void SwitchCamera(bool isFront);
    void PlayCamera(bool play);
    // A texture of the current picture, owned by the caller; null without a feed.
    std::unique_ptr<engine::Texture> getPhoto() const;
    bool RequestPermissionCamera();
    void UpdateCameraBackground();

protected:
    void onCreate() override;
    void onDisable() override;
    void onUpdate() override;

private:
    std::shared_ptr<platform::CameraTexture> cameraTexture;
    engine::Ref<engine::Object> rectTransform;
    engine::Ref<engine::AspectRatioFitter> aspectRatioFitter;
    std::vector<platform::CameraDeviceInfo> devices;
    engine::Color camColor;
};

void declareFields(engine::ComponentFields<WebCamera>& fields);

}  // namespace zarvolt::app
