// The main scene on screens of every landscape shape a phone or a window has: the canvas takes the
// screen's shape, so the camera picture covers the screen and the controls keep to their edges.

#include <gtest/gtest.h>

#include "tests/apps/zarvolt/game_screen.h"

namespace zarvolt::program {
namespace {

TEST(MainSceneShapes, TheCornerControlsKeepToTheirEdgesAndTheCameraCoversTheScreen) {
    const struct {
        const char* shape;
        WindowSize size;
        glm::vec2 back, save, fire, nightVision;
    } cases[] = {
        {"4:3", {960, 720}, {70, 62}, {890, 62}, {850, 345}, {70, 394}},
        {"16:10", {1152, 720}, {70, 62}, {1082, 62}, {1042, 345}, {70, 394}},
        {"16:9", {1280, 720}, {70, 62}, {1210, 62}, {1170, 345}, {70, 394}},
        {"19.5:9", {1560, 720}, {70, 62}, {1490, 62}, {1450, 345}, {70, 394}},
        {"20:9", {2400, 1080}, {105, 93}, {2295, 93}, {2235, 517.5f}, {105, 591}},
        {"21:9", {1680, 720}, {70, 62}, {1610, 62}, {1570, 345}, {70, 394}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        GameScreen game(c.size);
        EXPECT_EQ(game.centre("/Canvas/Game/Back"), c.back);
        EXPECT_EQ(game.centre("/Canvas/Game/Save"), c.save);
        EXPECT_EQ(game.centre("/Canvas/Game/Fire"), c.fire);
        EXPECT_EQ(game.centre("/Canvas/Game/NightVision"), c.nightVision);

        const engine::RectF camera = game.onScreen("/Canvas/Game/CameraPicture");
        const auto width = static_cast<float>(c.size.width);
        const auto height = static_cast<float>(c.size.height);
        EXPECT_LE(camera.x, 0.0f);
        EXPECT_LE(camera.y, 0.0f);
        EXPECT_GE(camera.xMax(), width);
        EXPECT_GE(camera.yMax(), height);
        EXPECT_TRUE(game.program().program().screenMapping().fit.bars().empty());
    }
}

// Without a camera the black picture says so, in a line of its own over it.
TEST(MainSceneShapes, WithoutACameraTheGameScreenSaysSo) {
    GameScreen game({1280, 720});
    EXPECT_EQ(
        game.program().run("expect active /Canvas/Game/CameraNotice/NoCamera true\n"
                           "expect active /Canvas/Game/CameraNotice/PermissionRefused false\n"
                           "expect active /Canvas/Game/CameraNotice/NoPicture false\n"
                           "expect text /Canvas/Game/CameraNotice/NoCamera \"No camera found\""),
        std::nullopt);
}

}  // namespace
}  // namespace zarvolt::program
