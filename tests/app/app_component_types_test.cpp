#include "app/app_component_types.h"

#include <gtest/gtest.h>

#include <tuple>

#include "app/ads/admob_controller.h"
#include "app/camera/device_camera_manager.h"
#include "app/camera/web_camera.h"
#include "app/core/game.h"
#include "app/ui/ui.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

struct AppComponentTypesTest : ::testing::Test {
    test::EngineHarness h;

    AppComponentTypesTest() {
        registerAppComponentTypes(h.engine().runState<engine::FieldRegistry>());
    }

    bool build(const std::string& json) {
        return engine::buildSceneText(h.engine(), json, "scenes/main.json", h.scene());
    }
    engine::FieldRegistry& registry() { return h.engine().runState<engine::FieldRegistry>(); }
    template <class T>
    T& component(const char* path) {
        return *h.scene().findObject(path)->getComponent<T>();
    }
    std::string field(const engine::Component& component, const char* name) {
        const engine::Result<std::string> text = registry().readField(component, name);
        return text ? *text : text.error();
    }
};

// The main scene's start-up objects, inactive so that start-up does not run.
constexpr const char* mainScene = R"({"objects": [{"name": "Main", "active": false, "children": [
    {"name": "Game", "components": [
        {"type": "Game", "fields": {"ui": "/Main/Canvas#UI",
            "preferences": "/Main/Game#VSharedPreferences", "openItemList": [true, false, false],
            "castList": [0, 300, 500], "COIN": 5}},
        {"type": "VSharedPreferences"}]},
    {"name": "Canvas", "components": [
        {"type": "UI", "fields": {"chooseItem": 2, "numGroup": 1, "urlPolicy": "https://policy",
            "clickSnd": "/Main/Canvas#AudioSource"}},
        {"type": "AudioSource"}]}]}]})";

TEST_F(AppComponentTypesTest, TheAdSettingsComeFromSceneData) {
    ASSERT_TRUE(build(R"({"objects": [{"name": "Ads", "components": [{"type": "AdmobController",
        "fields": {"bannerId": "unit/banner", "interId": "unit/inter", "vexorId": "4242",
                   "testDeviceIds": ["0123456789ABCDEF0123456789ABCDEF",
                                     "FEDCBA9876543210FEDCBA9876543210",
                                     "00000000000000000000000000000ABC"]}}]}]})"));
    const auto* controller = h.scene().findObject("/Ads")->getComponent<AdmobController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->bannerId, "unit/banner");
    EXPECT_EQ(controller->interId, "unit/inter");
    EXPECT_EQ(controller->vexorId, "4242");
    EXPECT_EQ(controller->testDeviceIds[2], "00000000000000000000000000000ABC");
}

TEST_F(AppComponentTypesTest, ALoadWithTheWrongNumberOfTestDevicesFailsNamingTheField) {
    EXPECT_FALSE(build(R"({"objects": [{"name": "Ads", "components": [{"type": "AdmobController",
        "fields": {"testDeviceIds": ["0123456789ABCDEF0123456789ABCDEF"]}}]}]})"));
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_NE(h.log().lines()[0].text.find("testDeviceIds"), std::string::npos)
        << h.log().lines()[0].text;
    EXPECT_EQ(h.scene().rootCount(), 0u);
}

TEST_F(AppComponentTypesTest, TheCameraComponentsTakeTheirFieldsAndAControlCallsTheirOperations) {
    ASSERT_TRUE(build(R"({"objects": [
        {"name": "WebCam", "rect": {},
         "components": [{"type": "RawImage"}, {"type": "AspectRatioFitter"}]},
        {"name": "DeviceCameraManager", "active": false,
         "components": [{"type": "DeviceCameraManager", "fields": {"rawImage": "/WebCam",
             "aspectRatioFilter": "/WebCam", "SwitchRequestFailed": true}}]},
        {"name": "CameraView",
         "components": [{"type": "WebCamera", "fields": {"isPlaying": true, "ifFrontCam": true}}]}
    ]})"));
    auto* manager =
        h.scene().findObject("/DeviceCameraManager")->getComponent<DeviceCameraManager>();
    auto* view = h.scene().findObject("/CameraView")->getComponent<WebCamera>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(manager->SwitchRequestFailed);
    EXPECT_NE(manager->rawImage.get(), nullptr);
    EXPECT_NE(manager->aspectRatioFilter.get(), nullptr);
    EXPECT_TRUE(view->isPlaying.value());
    EXPECT_TRUE(view->ifFrontCam);
    engine::FieldRegistry& registry = h.engine().runState<engine::FieldRegistry>();

    ASSERT_TRUE(registry.call(*manager, "SwitchBySettings"));
    EXPECT_FALSE(manager->SwitchRequestFailed);
    EXPECT_EQ(h.preferences().getInt("DeviceCameraIsAllowedBySettings", -1), 1);
    EXPECT_EQ(registry.call(*view, "SwitchCamera").error(),
              "WebCamera.SwitchCamera takes true or false");
}

TEST_F(AppComponentTypesTest, SceneDataSetsTheFieldsOfTheStartUpComponents) {
    ASSERT_TRUE(build(mainScene)) << h.log().lines().back().text;
    const Game& game = component<Game>("/Main/Game");
    const UI& ui = component<UI>("/Main/Canvas");
    const std::tuple<const engine::Component*, const char*, const char*> cases[] = {
        {&game, "ui", "/Main/Canvas"},
        {&game, "preferences", "/Main/Game"},
        {&game, "openItemList", "[true, false, false]"},
        {&game, "castList", "[0, 300, 500]"},
        {&game, "COIN", "5"},
        {&ui, "chooseItem", "2"},
        {&ui, "numGroup", "1"},
        {&ui, "urlPolicy", "https://policy"},
        {&ui, "clickSnd", "/Main/Canvas"},
        {&ui, "lockBtnList", "[]"},
    };
    for (const auto& [owner, name, expected] : cases) {
        EXPECT_EQ(field(*owner, name), expected) << name;
    }
}

TEST_F(AppComponentTypesTest, AControlMayCallDeletePrefs) {
    ASSERT_TRUE(build(mainScene));
    h.preferences().preset("coin", 9);
    h.preferences().preset("PrivacyPolicyAccepted", 1);
    ASSERT_TRUE(registry().call(component<Game>("/Main/Game"), "deletePrefs"));
    EXPECT_FALSE(h.preferences().hasKey("coin"));
    EXPECT_FALSE(h.preferences().hasKey("PrivacyPolicyAccepted"));
}

}  // namespace
}  // namespace zarvolt::app
