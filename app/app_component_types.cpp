/*
 * Registers the component types of the app with the engine's field registry, each under the name
 * that scene data uses for it. It is a single function, to be run before the first scene loads. A
 * component placed in scene data needs its line here as well as its own declareFields overload,
 * which tells which fields and operations the data may reach.
 */
#include "app/app_component_types.h"

#include "app/ads/admob_controller.h"
#include "app/android/android_extras.h"
#include "app/android/share.h"
#include "app/audio/v_sound.h"
#include "app/camera/camera_notice.h"
#include "app/camera/device_camera_manager.h"
#include "app/camera/web_camera.h"
#include "app/core/game.h"
#include "app/core/v_shared_preferences.h"
#include "app/localization/d_localization_manager.h"
#include "app/localization/d_localize_me.h"
#include "app/localization/gui_localization_tool.h"
#include "app/localization/localize_text.h"
#include "app/policy/policy_manager.h"
#include "app/policy/policy_view.h"
#include "app/policy/policy_window.h"
#include "app/ui/custom_shape_button.h"
#include "app/ui/link_opener.h"
#include "app/ui/rx_popup.h"
#include "app/ui/ui.h"
#include "app/weapons/fire_mode.h"
#include "app/weapons/reload_cue.h"
#include "app/weapons/weapon.h"
#include "engine/data/field_registry.h"

namespace zarvolt::app {

// The one list of the app's component types scene data may name; each declares its fields beside
// its class.
void registerAppComponentTypes(engine::FieldRegistry& registry) {
    // The string is the name written in scene data, so it has to stay as it is when a class is
    // renamed or moved to another namespace. The list is sorted by that name without regard to
    // case: DeviceCameraManager, DLocalizationManager, DTextSource.
    registry.add<AdmobController>("AdmobController");
    registry.add<AndroidExtras>("AndroidExtras");
    registry.add<CameraNotice>("CameraNotice");
    registry.add<CustomShapeButton>("CustomShapeButton");
    registry.add<DeviceCameraManager>("DeviceCameraManager");
    // Registered without its namespace, as are the other types from DTools and PolicyPopup.
    registry.add<DTools::DLocalizationManager>("DLocalizationManager");
    registry.add<DTools::DLocalizeMe>("DLocalizeMe");
    registry.add<DTools::DTextSource>("DTextSource");
    registry.add<FireMode>("FireMode");
    registry.add<Game>("Game");
    registry.add<DTools::GUILocalizationTool>("GUILocalizationTool");
    registry.add<LinkOpener>("LinkOpener");
    registry.add<LocalizeText>("LocalizeText");
    registry.add<PolicyPopup::PolicyManager>("PolicyManager");
    registry.add<PolicyPopup::PolicyView>("PolicyView");
    registry.add<PolicyPopup::PolicyWindow>("PolicyWindow");
    registry.add<ReloadCue>("ReloadCue");
    registry.add<RxPopup>("RxPopup");
    registry.add<Share>("Share");
    registry.add<UI>("UI");
    registry.add<VSharedPreferences>("VSharedPreferences");
    registry.add<VSound>("VSound");
    registry.add<Weapon>("Weapon");
    registry.add<WebCamera>("WebCamera");
}

}  // namespace zarvolt::app
