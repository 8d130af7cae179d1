// The UI's components as scene data builds them: every kind of their fields, and the bindings of
// a control reaching their targets through the pointer.
#include <gtest/gtest.h>

#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rich_text.h"
#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

using namespace engine;

// Nesting gives the paths used below, such as /Canvas/Game/Fire. Game stretches over the canvas,
// and Fire, with anchors and pivot at 0, covers 100 to 300 across and 100 to 200 up. Camera
// follows Fire and envelops Game, so its raycastTarget has to be false for a press to get through
// to Fire.
constexpr const char* kGameScreen = R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Game", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Panel", "fields": {"alpha": 0.5, "blocksPointer": true}}],
         "children": [
            {"name": "Fire",
             "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                      "anchoredPosition": [100, 100], "sizeDelta": [200, 100]},
             "components": [
                {"type": "Image", "fields": {"type": "Sliced", "fillOrigin": "Top",
                                             "color": "#ff000080"}},
                {"type": "Button", "fields": {"onClick": [
                    {"target": "/Counter#Counter", "call": "btnAdd", "arg": 3}]}},
                {"type": "PointerTrigger", "fields": {
                    "onPress": [{"target": "/Counter#Counter", "call": "btnReset"}],
                    "onRelease": [{"target": "/Counter#Counter", "call": "btnFlag", "arg": false}]}}]},
            {"name": "Camera", "components": [
                {"type": "RawImage", "fields": {"uvRect": [1, 0, -1, 1], "raycastTarget": false}},
                {"type": "AspectRatioFitter",
                 "fields": {"aspectMode": "EnvelopeParent", "aspectRatio": 2}}]},
            {"name": "Policy", "components": [
                {"type": "RichText", "fields": {"text": "<link=x>a</link>", "fontSize": 20,
                                                "alignment": "MiddleCenter"}}]}]}]},
    {"name": "Counter", "components": [{"type": "Counter"}]}]})";

TEST_F(SceneDataTest, TheUisComponentsTakeTheirFieldsFromSceneData) {
    ASSERT_TRUE(load(kGameScreen)) << lastError();
    EXPECT_EQ(first<Panel>("/Canvas/Game").alpha(), 0.5f);
    const Image& fire = first<Image>("/Canvas/Game/Fire");
    EXPECT_EQ(fire.type, ImageType::Sliced);
    EXPECT_EQ(fire.fillOrigin, FillOrigin::Top);
    // The last two hex digits are the alpha, 0x80 = 128; the colour must come back as the same
    // four bytes.
    EXPECT_EQ(fire.color.toRgba8(), (std::array<std::uint8_t, 4>{255, 0, 0, 128}));
    const RawImage& camera = first<RawImage>("/Canvas/Game/Camera");
    // The negative width mirrors the picture by running from 1 back to 0, so it has to survive
    // loading as written.
    EXPECT_EQ(camera.uvRect, (RectF{1, 0, -1, 1}));
    EXPECT_FALSE(camera.raycastTarget);
    EXPECT_EQ(first<AspectRatioFitter>("/Canvas/Game/Camera").aspectMode,
              AspectMode::EnvelopeParent);
    EXPECT_EQ(first<RichText>("/Canvas/Game/Policy").alignment, TextAnchor::MiddleCenter);

    const Button& button = first<Button>("/Canvas/Game/Fire");
    // The bindings are read back as text. Only the call's name is looked for, which leaves the
    // rest of the format free to change.
    const Result<std::string> onClick = registry().readField(button, "onClick");
    ASSERT_TRUE(onClick) << onClick.error();
    EXPECT_NE(onClick->find("btnAdd"), std::string::npos) << *onClick;
}

TEST_F(SceneDataTest, AControlsBindingsRunOnItsPressReleaseAndClick) {
    ASSERT_TRUE(load(kGameScreen)) << lastError();
    // Added after the scene's own binding was loaded, and it runs after it.
    first<Button>("/Canvas/Game/Fire").onClick.addListener([this] {
        first<Counter>("/Counter").calls.push_back("code");
    });
    h.engine().input().feedPointer({PointerEvent::Kind::Press, {150, 150}, 0});
    h.frames(1);
    h.engine().input().feedPointer({PointerEvent::Kind::Release, {150, 150}, 0});
    h.frames(1);
    // The press runs onPress ("reset"), the release runs onRelease with its argument false ("flag
    // off"), and the click comes last: the scene's binding with its argument 3, then the listener.
    EXPECT_EQ(first<Counter>("/Counter").calls,
              (std::vector<std::string>{"reset", "flag off", "add 3", "code"}));
}

TEST_F(SceneDataTest, AnUnknownDrawTypeFailsWithTheNamesItTakes) {
    EXPECT_FALSE(load(R"({"objects": [{"name": "Icon", "components": [
        {"type": "Image", "fields": {"type": "Stretched"}}]}]})"));
    // The message leads from the scene file to the object, the component and its field, then lists
    // the accepted names and the one it got, so an author can find the mistake from the text
    // alone.
    EXPECT_EQ(lastError(),
              "scenes/test.json: /Icon: Image.type: expected one of \"Simple\", \"Sliced\", "
              "\"Tiled\", \"Filled\", got \"Stretched\"");
}

}  // namespace
}  // namespace zarvolt::test
