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

TEST(ProgramFrame, TheCanvasIsLetterboxedInAWideScreen) {
    // 1280 x 720 fitted into 640 x 90 is 160 x 90 in the middle, with 240-pixel bars beside it.
    HeadlessProgram p({640, 90});
    leftHalfWhite(p);
    p.program().runFrame();
    const platform::PixelImage frame = p.program().device().readPixels();
    EXPECT_EQ(test::pixelAt(frame, 239, 45), kBlack);
    EXPECT_EQ(test::pixelAt(frame, 241, 45), kWhite);
    EXPECT_EQ(test::pixelAt(frame, 319, 45), kWhite);
    EXPECT_EQ(test::pixelAt(frame, 321, 45), kBlack);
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
