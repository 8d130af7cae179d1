/*
 * Loads one scene that uses the engine's canvas, panel, image, button, text, particle and rigid
 * body types together, then checks a choice of their fields through typed access. After that it
 * reads a button's graphic through the registry and invokes the button's bindings, which end up in
 * a Counter on the canvas.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// The engine's own types as the app's scenes use them.
TEST_F(SceneDataTest, UiElementsTakeTheirFieldsAndBindingsFromSceneData) {
    // The button refers to its own child Caption, which stands further down in the text. Fields
    // without a check below, such as fillAmount, startLifetime and the body's size, still have to
    // be known names with fitting values, or the load fails.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [
        {"type": "Canvas"}, {"type": "Counter"}], "children": [
        {"name": "Menu", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [
            {"type": "Panel", "fields": {"alpha": 0.5, "interactable": false}}]},
        {"name": "Play", "rect": {"sizeDelta": [200, 80]}, "components": [
            {"type": "Image", "fields": {"type": "Sliced", "color": "#ff000080", "fillAmount": 0.25}},
            {"type": "Button", "fields": {"targetGraphic": "/Canvas/Play/Caption#Text",
                "onClick": [{"target": "/Canvas#Counter", "call": "btnAdd", "arg": 2}]}}],
         "children": [{"name": "Caption", "rect": {}, "components": [
            {"type": "Text", "fields": {"text": "ИГРАТЬ", "alignment": "MiddleCenter", "fontSize": 32}}]}]},
        {"name": "Flash", "components": [{"type": "ParticleSystem", "fields": {"looping": true,
            "startColor": [1, 1, 0, 1], "startLifetime": [0.1, 0.2]}}]},
        {"name": "Casing", "components": [{"type": "RigidBody", "fields": {"mass": 0.02,
            "size": [0.1, 0.3, 0.1]}}]}]}]})"))
        << lastError();
    EXPECT_FLOAT_EQ(first<engine::Panel>("/Canvas/Menu").alpha(), 0.5f);
    EXPECT_FALSE(first<engine::Panel>("/Canvas/Menu").interactable());
    const engine::Image& image = first<engine::Image>("/Canvas/Play");
    EXPECT_EQ(image.type, engine::ImageType::Sliced);
    // The last two digits of "#ff000080" are the alpha: hexadecimal 80 is 128.
    EXPECT_EQ(image.color, engine::Color::fromRgba8(255, 0, 0, 128));
    EXPECT_EQ(first<engine::Text>("/Canvas/Play/Caption").alignment,
              engine::TextAnchor::MiddleCenter);
    EXPECT_TRUE(first<engine::ParticleSystem>("/Canvas/Flash").looping);
    EXPECT_FLOAT_EQ(first<engine::RigidBody>("/Canvas/Casing").mass, 0.02f);

    engine::Button& button = first<engine::Button>("/Canvas/Play");
    // readText follows the reference and gives the text of the element it points at; readField
    // would give a path.
    EXPECT_EQ(*registry().readText(button, "targetGraphic"), "ИГРАТЬ");
    // This runs the binding list itself, without a simulated click, so neither layout nor input
    // handling plays a part in the result.
    button.onClick.invoke();
    EXPECT_EQ(first<Counter>("/Canvas").calls, std::vector<std::string>{"add 2"});
}

}  // namespace
}  // namespace zarvolt::test
