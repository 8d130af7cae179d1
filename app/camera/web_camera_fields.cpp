#include "app/camera/web_camera.h"
#include "engine/data/field_declarations.h"
#include "engine/ui/raw_image.h"

namespace zarvolt::app {

// isOneCam is the device's, not the scene's, so scene data does not set it.
void declareFields(engine::ComponentFields<WebCamera>& fields) {
    fields.field("rawImage", &WebCamera::rawImage)
        .field("ifFrontCam", &WebCamera::ifFrontCam)
        .field("isPlaying", &WebCamera::isPlaying)
        .operation("SwitchCamera", &WebCamera::SwitchCamera)
        .operation("PlayCamera", &WebCamera::PlayCamera)
        .operation("RequestPermissionCamera", &WebCamera::RequestPermissionCamera)
        .operation("UpdateCameraBackground", &WebCamera::UpdateCameraBackground);
}

}  // namespace zarvolt::app
