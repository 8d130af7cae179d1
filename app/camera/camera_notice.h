#pragma once

#include "app/camera/device_camera_manager.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"

namespace zarvolt::engine {
class Object;
}

namespace zarvolt::app {

// Says on the game screen why the camera picture behind the weapon is black: no camera, the
// camera permission refused, or a camera that gives no picture (a feed that failed, a file that
// cannot be read). Each reason is a line of its own in scene data, so each is translated there;
// exactly the line of the camera manager's current reason is shown, none while a picture shows or
// is on its way.
class CameraNotice : public engine::Component {
public:
    engine::Ref<DeviceCameraManager> camera;
    engine::Ref<engine::Object> noCameraLine;
    engine::Ref<engine::Object> permissionRefusedLine;
    engine::Ref<engine::Object> noPictureLine;

protected:
    void onEnable() override { show(); }
    void onUpdate() override { show(); }

private:
    void show();
};

void declareFields(engine::ComponentFields<CameraNotice>& fields);

}  // namespace zarvolt::app
