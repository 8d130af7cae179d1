/*
 * Builds scenes from JSON text with the app's component types registered and checks that the field
 * values, references and control bindings reach the components. The fixture registers the types in
 * the engine's own registry, and the scene builder and the tests' reads and calls by name then
 * work from that registry. Some scenes keep their objects inactive so that only the data is
 * checked, while the last test loads a scene through the scene manager and lets start-up run. A
 * build that fails returns false, leaves the reason in the log and adds no object.
 */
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
#include "tests/support/android_classes.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

struct AppComponentTypesTest : ::testing::Test {
    test::EngineHarness h;

    // Registration has to precede the first build, because scene text refers to components by type
    // name.
    AppComponentTypesTest() {
        registerAppComponentTypes(h.engine().runState<engine::FieldRegistry>());
    }

    bool build(const std::string& json) {
        return engine::buildSceneText(h.engine(), json, "scenes/main.json", h.scene());
    }
    engine::FieldRegistry& registry() { return h.engine().runState<engine::FieldRegistry>(); }
    // Neither the object nor the component is checked for null, so the path has to name an object
    // that has this component.
    template <class T>
    T& component(const char* path) {
        return *h.scene().findObject(path)->getComponent<T>();
    }
    // A failed read gives its error text in place of the value, so a comparison that fails prints
    // the reason.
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
    // The last of three entries, so this also shows that the list was filled to its end and in
    // order.
    EXPECT_EQ(controller->testDeviceIds[2], "00000000000000000000000000000ABC");
}

TEST_F(AppComponentTypesTest, ALoadWithTheWrongNumberOfTestDevicesFailsNamingTheField) {
    // One id where the component takes three. The build fails instead of leaving the other two
    // empty.
    EXPECT_FALSE(build(R"({"objects": [{"name": "Ads", "components": [{"type": "AdmobController",
        "fields": {"testDeviceIds": ["0123456789ABCDEF0123456789ABCDEF"]}}]}]})"));
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_NE(h.log().lines()[0].text.find("testDeviceIds"), std::string::npos)
        << h.log().lines()[0].text;
    // The object named in the text does not stay behind half built when one of its fields is
    // refused.
    EXPECT_EQ(h.scene().rootCount(), 0u);
}

TEST_F(AppComponentTypesTest, TheCameraComponentsTakeTheirFieldsAndAControlCallsTheirOperations) {
    // Both references of the camera manager give the same path without a component name; the type
    // of each field picks the RawImage or the AspectRatioFitter on that object.
    // SwitchRequestFailed starts as true so that the call below has something to clear.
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

    // Calls the method by its registered name, the way a control in a scene does.
    ASSERT_TRUE(registry.call(*manager, "SwitchBySettings"));
    EXPECT_FALSE(manager->SwitchRequestFailed);
    // The default of -1 cannot be mistaken for the stored 1, so a key that was never written would
    // fail here.
    EXPECT_EQ(h.preferences().getInt("DeviceCameraIsAllowedBySettings", -1), 1);
    // This method needs an argument. Called without one it is not run, and the error names the
    // component, the method and the values it takes.
    EXPECT_EQ(registry.call(*view, "SwitchCamera").error(),
              "WebCamera.SwitchCamera takes true or false");
}

TEST_F(AppComponentTypesTest, SceneDataSetsTheFieldsOfTheStartUpComponents) {
    ASSERT_TRUE(build(mainScene)) << h.log().lines().back().text;
    const Game& game = component<Game>("/Main/Game");
    const UI& ui = component<UI>("/Main/Canvas");
    // Values are read back as text. A reference comes out as the path of its object, without the
    // "#UI" part it was written with, a list as JSON, and lockBtnList, which the scene leaves out,
    // as an empty list.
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

// The start-up objects as a main scene file gives them, with a control bound to deletePrefs.
constexpr const char* startingScene = R"({"objects": [
    {"name": "Game", "components": [
        {"type": "Game", "fields": {"ui": "/Canvas#UI", "preferences": "/Game#VSharedPreferences",
            "openItemList": [true, false]}},
        {"type": "VSharedPreferences"}]},
    {"name": "Canvas", "components": [
        {"type": "UI", "fields": {"policyText": "/Canvas/Policy", "playText": "/Canvas/Play",
            "moreGamesText": "/Canvas/More", "coin1Text": "/Canvas/Coin1",
            "coin2Text": "/Canvas/Coin2", "lockBtnList": ["/Canvas/Item0", "/Canvas/Item1"]}}],
     "children": [
        {"name": "Policy", "components": [{"type": "Text", "fields": {"text": "Policy"}}]},
        {"name": "Play", "components": [{"type": "Text", "fields": {"text": "PLAY"}}]},
        {"name": "More", "components": [{"type": "Text", "fields": {"text": "MORE GAMES"}}]},
        {"name": "Coin1", "components": [{"type": "Text"}]},
        {"name": "Coin2", "components": [{"type": "Text"}]},
        {"name": "Item0", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
        {"name": "Item1", "components": [{"type": "Button"}],
         "children": [{"name": "Lock", "active": false}]},
        {"name": "Reset", "components": [{"type": "Button", "fields": {
            "onClick": [{"target": "/Game#Game", "call": "deletePrefs"}]}}]}]}]})";

TEST_F(AppComponentTypesTest, TheMainSceneStartsUpAsItsFileIsLoaded) {
    test::defineAndroidClasses(h.java(), h.preferences());
    // Stored before the load, because start-up reads the coins while the scene is being loaded.
    h.preferences().preset("coin", 12);
    engine::Engine& engine = h.engine();
    // The builder's result is passed on, so scene text that fails to build makes the load fail
    // too.
    const int main = engine.scenes().addScene("main", [&engine](engine::Scene& scene) {
        return engine::buildSceneText(engine, startingScene, "scenes/main.json", scene);
    });
    // Start-up happens inside this call; the checks below run without a single frame in between.
    ASSERT_TRUE(engine.scenes().loadSceneNow(main)) << h.log().lines().back().text;

    // The scene gives only the reference from Game to UI. The one back from UI to Game is set
    // during start-up.
    EXPECT_EQ(component<UI>("/Canvas").game.get(), &component<Game>("/Game"));
    EXPECT_EQ(component<engine::Text>("/Canvas/Coin1").text, "12");
    EXPECT_EQ(component<engine::Text>("/Canvas/Coin2").text, "12");
    EXPECT_EQ(component<engine::Text>("/Canvas/Play").text, "PLAY");
    // The file has these two locks the wrong way round on purpose of the check: Item0's is active
    // and Item1's is not. Start-up sets them from openItemList, [true, false], so the open item
    // loses its lock and the closed one gets it.
    EXPECT_FALSE(h.scene().findObject("/Canvas/Item0/Lock")->activeSelf());
    EXPECT_TRUE(h.scene().findObject("/Canvas/Item1/Lock")->activeSelf());
    EXPECT_TRUE(h.host().screenKeptAwake());

    // Goes through the binding in the scene text, from the button's onClick to deletePrefs on the
    // Game component, which removes the stored coins.
    component<engine::Button>("/Canvas/Reset").onClick.invoke();
    EXPECT_FALSE(h.preferences().hasKey("coin"));
}

}  // namespace
}  // namespace zarvolt::app
