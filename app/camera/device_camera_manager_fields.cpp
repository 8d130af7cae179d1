/*
 * Binds the camera manager's members to the names scene data uses for them. The strings are
 * separate from the C++ identifiers, so renaming a member leaves existing data valid only while
 * its string stays the same.
 */
#include "app/camera/device_camera_manager.h"
#include "engine/data/field_declarations.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/raw_image.h"

namespace zarvolt::app {

void declareFields(engine::ComponentFields<DeviceCameraManager>& fields) {
    fields.field("rawImage", &DeviceCameraManager::rawImage)
        .field("aspectRatioFilter", &DeviceCameraManager::aspectRatioFilter)
        .field("PermissionRequestPending", &DeviceCameraManager::PermissionRequestPending)
        .field("SwitchRequestFailed", &DeviceCameraManager::SwitchRequestFailed)
        .operation("Play", &DeviceCameraManager::Play)
        .operation("Stop", &DeviceCameraManager::Stop)
        .operation("SwitchBySettings", &DeviceCameraManager::SwitchBySettings)
        .operation("RequestPermissionAndroid", &DeviceCameraManager::RequestPermissionAndroid)
        .operation("Capture", &DeviceCameraManager::Capture);
}

}  // namespace zarvolt::app
