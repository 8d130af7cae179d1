/*
 * Drives a supplied camera feed on the component's own UI element. Creation collects the device
 * list and the neighbouring UI components, SwitchCamera points the feed at another device, and
 * each update turns and fits the picture while isPlaying is true. The feed may be null at any
 * time, so each method that uses it checks first.
 */
#include "app/camera/web_camera.h"

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/raw_image.h"
#include "platform/services.h"

namespace zarvolt::app {

void WebCamera::supplyCameraTexture(std::shared_ptr<platform::CameraTexture> texture) {
    cameraTexture = std::move(texture);
}

void WebCamera::SwitchCamera(bool isFront) {
    // With fewer than two cameras there is nothing to switch to, so the running feed is left
    // untouched.
    if (devices.size() < 2 || !cameraTexture) {
        return;
    }
    for (const platform::CameraDeviceInfo& device : devices) {
        if (device.isFrontFacing != isFront) {
            continue;
        }
        cameraTexture->stop();
        cameraTexture->setDeviceName(device.name);
        // Set only once a matching camera is found: on a device with two back cameras, asking for
        // the front one changes neither the feed nor this flag.
        ifFrontCam = isFront;
        cameraTexture->play();
        if (engine::RawImage* image = rawImage.get()) {
            image->setTexture(cameraTexture);
        }
    }
}

void WebCamera::PlayCamera(bool play) {
    (void)play;
}

std::unique_ptr<engine::Texture> WebCamera::getPhoto() const {
    if (!cameraTexture) {
        return nullptr;
    }
    platform::PixelImage picture;
    // The pixels are copied into a local image that moves into the texture, so the photo does not
    // change as the feed goes on.
    cameraTexture->copyPixels(picture);
    auto photo = std::make_unique<engine::Texture>(std::move(picture));
    photo->apply();
    return photo;
}

bool WebCamera::RequestPermissionCamera() {
    return false;
}

void WebCamera::UpdateCameraBackground() {
    if (!cameraTexture || !isPlaying.value()) {
        return;
    }
    if (engine::Object* element = rectTransform.get()) {
        // The half turn about y flips the front camera's picture left to right; the z turn undoes
        // the feed's angle, so 90 becomes -90.
        element->transform().setLocalEulerAngles(
            {0.0f, ifFrontCam ? 180.0f : 0.0f,
             static_cast<float>(-cameraTexture->videoRotationAngle())});
    }
    // A feed without its first picture has no size, and no ratio can be made of it.
    engine::AspectRatioFitter* fitter = aspectRatioFitter.get();
    if (fitter && cameraTexture->height() > 0) {
        fitter->aspectRatio = static_cast<float>(cameraTexture->width()) /
                              static_cast<float>(cameraTexture->height());
    }
}

void WebCamera::onCreate() {
    if (platform::Cameras* cameras = services().cameras) {
        devices = cameras->devices();
    }
    isOneCam = devices.size() < 2;
    // Without a UI rectangle the reference stays empty, and UpdateCameraBackground skips the turn
    // but still fits the aspect.
    if (object().rectTransform()) {
        rectTransform = object();
    }
    aspectRatioFitter = getComponent<engine::AspectRatioFitter>();
    rawImage = getComponent<engine::RawImage>();
    if (engine::RawImage* image = rawImage.get()) {
        camColor = image->color;
    }
}

void WebCamera::onDisable() {
    if (cameraTexture) {
        if (engine::RawImage* image = rawImage.get()) {
            image->color = engine::Color::black();
        }
        cameraTexture->stop();
    }
    // Cleared even without a feed; from here on UpdateCameraBackground returns early.
    isPlaying.set(false);
}

void WebCamera::onUpdate() {
    UpdateCameraBackground();
}

}  // namespace zarvolt::app
