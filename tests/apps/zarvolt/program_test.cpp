#include "apps/zarvolt/program.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/apps/zarvolt/headless_program.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::program {
namespace {

using test::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// A white image over the canvas's left half.
void leftHalfWhite(HeadlessProgram& p) {
    engine::Object& canvas = p.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    test::uiElement(canvas, "Left", {0, 0, 640, 720}).addComponent<engine::Image>();
}

TEST(ProgramFrame, AWideScreenWidensTheCanvasAndClicksLandOnItsPoints) {
    // 640 x 90 is a canvas of 5120 x 720 units at 1/8 pixel a unit: the left half of the
    // reference width is the first 80 pixels, and the rest is the canvas, not a bar.
    HeadlessProgram p({640, 90});
    leftHalfWhite(p);
    p.program().runFrame();
    const platform::PixelImage frame = p.program().device().readPixels();
    EXPECT_EQ(test::pixelAt(frame, 0, 45), kWhite);
    EXPECT_EQ(test::pixelAt(frame, 79, 45), kWhite);
    EXPECT_EQ(test::pixelAt(frame, 81, 45), kBlack);
    EXPECT_EQ(p.program().screenMapping().fit.screenToCanvas({320, 45}), glm::vec2(2560, 360));
}

TEST(ProgramFrame, AVibrationShakesThePictureWhileItLasts) {
    HeadlessProgram p({1280, 720});
    leftHalfWhite(p);
    const auto edge = [&p] {
        p.program().runFrame();
        const platform::PixelImage frame = p.program().device().readPixels();
        int white = 0;
        while (white < 1280 && test::pixelAt(frame, white, 360) == kWhite) {
            ++white;
        }
        return white;
    };
    ASSERT_EQ(edge(), 640);
    p.program().backend().haptics().vibrate(75);
    bool moved = false;
    for (int frame = 0; frame < 4; ++frame) {
        moved = moved || edge() != 640;
    }
    EXPECT_TRUE(moved);
    ASSERT_EQ(p.run("advance 0.1"), std::nullopt);
    EXPECT_EQ(edge(), 640);
}

// A window at rest drew every frame in full, a core's worth of software drawing for the same
// picture.
TEST(ProgramFrame, OnlyAFrameThatShowsSomethingNewIsDrawnAndPresented) {
    HeadlessProgram p({320, 180});
    p.program().drawOnlyChangedFrames(true);
    leftHalfWhite(p);
    engine::Object& half = *p.scene().findObject("/Canvas/Left");
    ASSERT_EQ(p.run("frames 2"), std::nullopt);
    const std::uint64_t settled = p.program().device().presentedFrames();
    const auto presentedSince = [&] { return p.program().device().presentedFrames() - settled; };
    const auto leftEdge = [&p] { return test::pixelAt(p.program().device().readPixels(), 10, 90); };

    ASSERT_EQ(p.run("frames 30"), std::nullopt);
    EXPECT_EQ(presentedSince(), 0u);
    EXPECT_EQ(leftEdge(), kWhite);

    // Something that moves is drawn in every frame it moves.
    for (int frame = 1; frame <= 5; ++frame) {
        half.rectTransform()->setAnchoredPosition({static_cast<float>(frame), 0});
        p.program().runFrame();
    }
    EXPECT_EQ(presentedSince(), 5u);
    // A tint may take a frame or two to settle (a tinted copy made once), then rests again.
    half.getComponent<engine::Image>()->color = engine::Color::black();
    ASSERT_EQ(p.run("frames 10"), std::nullopt);
    const std::uint64_t tinted = presentedSince();
    EXPECT_GT(tinted, 5u);
    EXPECT_LE(tinted, 7u);
    EXPECT_EQ(leftEdge(), kBlack);
    ASSERT_EQ(p.run("frames 10"), std::nullopt);
    EXPECT_EQ(presentedSince(), tinted);

    // A vibration's shake moves the picture: drawn while it lasts and once more after it, in a
    // handful of the half second's 30 frames.
    p.program().backend().haptics().vibrate(75);
    ASSERT_EQ(p.run("advance 0.5"), std::nullopt);
    EXPECT_GT(presentedSince(), tinted + 3u);
    EXPECT_LT(presentedSince(), tinted + 10u);
}

// The shake used to move the picture by its own size, leaving a black strip along one edge.
TEST(ProgramFrame, TheShakenPictureStillCoversTheWholeScreen) {
    HeadlessProgram p({320, 180});
    engine::Object& canvas = p.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    test::uiElement(canvas, "All", {0, 0, 1280, 720}).addComponent<engine::Image>();
    p.program().backend().haptics().vibrate(75);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        p.program().runFrame();
        const platform::PixelImage shown = p.program().device().readPixels();
        for (const glm::ivec2 corner : {glm::ivec2{0, 0}, {319, 0}, {0, 179}, {319, 179}}) {
            EXPECT_EQ(test::pixelAt(shown, corner.x, corner.y), kWhite)
                << corner.x << ", " << corner.y;
        }
    }
}

TEST(ProgramScenes, WithoutSceneFilesAnEmptySceneIsSaidAndRuns) {
    test::TempDir assets;
    std::filesystem::create_directories(assets / "resources");
    HeadlessProgram p({320, 180}, assets.path());
    EXPECT_TRUE(p.program().ok());
    EXPECT_EQ(p.run("expect log \"No scene files in " + (assets / "scenes").string() +
                    "; starting on an empty scene\"\nframes 3"),
              std::nullopt);
}

TEST(ProgramScenes, TheFirstSceneInBuildOrderIsLoaded) {
    test::TempDir assets;
    std::filesystem::create_directories(assets / "scenes");
    test::writeFile(assets / "scenes" / "build_order.json", R"(["policy", "main"])");
    test::writeFile(assets / "scenes" / "policy.json", R"({"objects": [{"name": "Policy"}]})");
    HeadlessProgram p({320, 180}, assets.path());
    EXPECT_TRUE(p.program().ok());
    EXPECT_EQ(p.run("expect scene policy\nexpect active /Policy true"), std::nullopt);
}

TEST(ProgramScenes, TheFirstSceneMayNameTheAppsComponentTypes) {
    test::TempDir assets;
    std::filesystem::create_directories(assets / "scenes");
    test::writeFile(assets / "scenes" / "build_order.json", R"(["main"])");
    test::writeFile(assets / "scenes" / "main.json", R"({"objects": [{"name": "Caption",
        "components": [{"type": "Text", "fields": {"text": "PLAY"}},
                       {"type": "LocalizeText", "fields": {"text_ru": "ИГРАТЬ"}}]}]})");
    HeadlessProgram p({320, 180}, assets.path());
    ASSERT_TRUE(p.program().ok());
    EXPECT_EQ(p.run("expect field LocalizeText.text_ru \"ИГРАТЬ\""), std::nullopt);
}

TEST(ProgramScenes, AFirstSceneThatDoesNotLoadEndsTheRun) {
    test::TempDir assets;
    std::filesystem::create_directories(assets / "scenes");
    test::writeFile(assets / "scenes" / "build_order.json", R"(["main"])");
    test::writeFile(assets / "scenes" / "main.json", R"({"objects": [{"name": 3}]})");
    HeadlessProgram p({320, 180}, assets.path());
    EXPECT_FALSE(p.program().ok());
}

}  // namespace
}  // namespace zarvolt::program
