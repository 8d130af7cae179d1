/*
 * Maps the camera manager's current picture problem to at most one visible line. The component's
 * enable and update hooks both run show(), which asks for the reason afresh, so no state is kept
 * here.
 */
#include "app/camera/camera_notice.h"

#include "engine/core/object.h"
#include "engine/data/field_declarations.h"

namespace zarvolt::app {
namespace {

using Problem = DeviceCameraManager::PictureProblem;

void showIf(const engine::Ref<engine::Object>& line, bool shown) {
    // Acts only on a difference, so the per-frame calls leave a settled line alone.
    if (line && line->activeSelf() != shown) {
        line->setActive(shown);
    }
}

}  // namespace

void CameraNotice::show() {
    const Problem problem = camera ? camera->pictureProblem() : Problem::None;
    showIf(noCameraLine, problem == Problem::NoCamera);
    showIf(permissionRefusedLine, problem == Problem::PermissionRefused);
    showIf(noPictureLine, problem == Problem::NoPicture);
}

void declareFields(engine::ComponentFields<CameraNotice>& fields) {
    fields.field("camera", &CameraNotice::camera)
        .field("noCameraLine", &CameraNotice::noCameraLine)
        .field("permissionRefusedLine", &CameraNotice::permissionRefusedLine)
        .field("noPictureLine", &CameraNotice::noPictureLine);
}

}  // namespace zarvolt::app
