// The main scene on screens of every landscape shape a phone or a window has: the canvas takes the
// screen's shape, so the camera picture covers the screen and the controls keep to their edges.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/rect_f.h"
#include "tests/apps/zarvolt/headless_program.h"

namespace zarvolt::program {
namespace {

// The game screen with the pistol, over no camera, past the first start's consent.
class GameScreen {
public:
    explicit GameScreen(WindowSize size) : m_p(size, HeadlessProgram::repositoryAssets()) {
        EXPECT_EQ(m_p.run("advance 0.5\ntap /Canvas/Fade/Landscape/Ok\nadvance 0.5\n"
                          "call UI.btnChoose 0\nadvance 1"),
                  std::nullopt);
    }

    HeadlessProgram& program() { return m_p; }

    // Where an element's rectangle is on the screen, in device pixels from the top-left corner.
    engine::RectF onScreen(const std::string& path) {
        engine::Object* found = nullptr;
        m_p.program().engine().scenes().forEachLoadedScene([&](const engine::Scene& scene) {
            found = found != nullptr ? found : scene.findObject(path);
        });
        if (found == nullptr || found->rectTransform() == nullptr) {
            ADD_FAILURE() << "no UI element at " << path;
            return {};
        }
        const engine::RectF rect = found->rectTransform()->rect();
        const glm::mat4 toWorld = found->transform().localToWorld();
        const glm::vec2 low(toWorld * glm::vec4(rect.x, rect.y, 0, 1));
        const glm::vec2 high(toWorld * glm::vec4(rect.xMax(), rect.yMax(), 0, 1));
        const engine::RectF canvas{low.x, low.y, high.x - low.x, high.y - low.y};
        return m_p.program().screenMapping().fit.canvasToScreen(canvas);
    }
    glm::vec2 centre(const std::string& path) {
        const engine::RectF rect = onScreen(path);
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }

private:
    HeadlessProgram m_p;
};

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
