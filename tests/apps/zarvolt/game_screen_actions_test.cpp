// The game screen's save, sound and vibration buttons in the shipped main scene, pressed as a
// person presses them, with the pictures going into a pictures folder of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/png.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "tests/apps/zarvolt/game_screen.h"
#include "tests/support/environment_override.h"
#include "tests/support/pixel_probe.h"

namespace zarvolt::program {
namespace {

using test::pixelAt;
using test::Rgba;

// Nothing is drawn behind the game screen without a camera.
constexpr Rgba kNoCamera{0, 0, 0, 255};

class GameScreenActionsTest : public ::testing::Test {
protected:
    // The gallery's pictures, oldest name first.
    std::vector<platform::PixelImage> savedPictures() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_pictures / "Zarvolt")) {
            files.push_back(entry.path());
        }
        std::ranges::sort(files);
        std::vector<platform::PixelImage> pictures;
        for (const auto& file : files) {
            const std::string bytes = test::readFile(file);
            auto decoded = engine::decodePng(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            EXPECT_TRUE(decoded.ok()) << file;
            if (decoded.ok()) {
                pictures.push_back(std::move(decoded.value()));
            }
        }
        return pictures;
    }

    test::TempDir m_pictures;
    test::EnvironmentOverride m_picturesFolder{"XDG_PICTURES_DIR", m_pictures.path().c_str()};
};

std::string iconOf(GameScreen& game, const std::string& button) {
    engine::Object* object = game.find(button);
    const auto* image = object != nullptr ? object->getComponent<engine::Image>() : nullptr;
    return image != nullptr && image->sprite ? image->sprite->name : "no icon";
}

TEST_F(GameScreenActionsTest, TheSoundAndVibrationIconsShowTheSettingAfterPressesAndARestart) {
    const struct {
        const char* button;
        const char* on;
        const char* off;
    } cases[] = {
        {"/Canvas/Game/Sound", "sound_on", "sound_off"},
        {"/Canvas/Game/Vibration", "vibration_on", "vibration_off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const test::TempDir data;
        {
            GameScreen game({640, 360}, data.path());
            EXPECT_EQ(iconOf(game, c.button), c.on);
            const std::string tap = std::string("tap ") + c.button;
            ASSERT_EQ(game.program().run(tap), std::nullopt);
            EXPECT_EQ(iconOf(game, c.button), c.off);
            ASSERT_EQ(game.program().run(tap), std::nullopt);
            EXPECT_EQ(iconOf(game, c.button), c.on);
            ASSERT_EQ(game.program().run(tap), std::nullopt);
            EXPECT_EQ(iconOf(game, c.button), c.off);
        }
        GameScreen restarted({640, 360}, data.path());
        EXPECT_EQ(iconOf(restarted, c.button), c.off);
    }
}

// The controls fade out for the frame the picture is read in and come back two update frames
// later; the banner and the toasts are drawn over the app after the read, so a picture taken
// while they show holds them no more than one taken before.
TEST_F(GameScreenActionsTest, ASavedPictureIsOpaqueOfTheScreensSizeWithNoControlsBannerOrToast) {
    GameScreen game({960, 540});
    const engine::Panel* controls = game.find("/Canvas/Game")->getComponent<engine::Panel>();
    ASSERT_NE(controls, nullptr);

    ASSERT_EQ(game.program().run("tap /Canvas/Game/Save"), std::nullopt);
    EXPECT_EQ(controls->alpha(), 0.0f);
    ASSERT_EQ(game.program().run("frames 1"), std::nullopt);
    EXPECT_EQ(controls->alpha(), 0.0f);
    ASSERT_EQ(game.program().run("frames 1\nexpect toast \"Saved\""), std::nullopt);
    EXPECT_EQ(controls->alpha(), 1.0f);

    const platform::PixelImage screen = game.program().program().device().readPixels();
    ASSERT_EQ(game.program().run("tap /Canvas/Game/Save\nframes 2"), std::nullopt);
    const std::vector<platform::PixelImage> pictures = savedPictures();
    ASSERT_EQ(pictures.size(), 2u);
    for (const platform::PixelImage& picture : pictures) {
        EXPECT_EQ(picture.width, 960);
        EXPECT_EQ(picture.height, 540);
        std::size_t translucent = 0;
        for (std::size_t at = 3; at < picture.rgba.size(); at += 4) {
            translucent += picture.rgba[at] != 255 ? 1 : 0;
        }
        EXPECT_EQ(translucent, 0u) << "a viewer shows its checkerboard through these pixels";
    }
    EXPECT_EQ(pictures[0].rgba, pictures[1].rgba) << "the second picture holds the toast";

    const platform::PixelImage& picture = pictures[0];
    for (const char* control :
         {"/Canvas/Game/Back", "/Canvas/Game/Save", "/Canvas/Game/Fire", "/Canvas/Game/AmmoBox"}) {
        SCOPED_TRACE(control);
        const glm::vec2 centre = game.centre(control);
        const int x = static_cast<int>(centre.x);
        const int y = static_cast<int>(centre.y);
        EXPECT_NE(pixelAt(screen, x, y), kNoCamera) << "the probe does not see the control";
        EXPECT_EQ(pixelAt(picture, x, y), kNoCamera);
    }
    // The banner's middle, at the bottom edge.
    EXPECT_NE(pixelAt(screen, 480, 530), kNoCamera);
    EXPECT_EQ(pixelAt(picture, 480, 530), kNoCamera);
}

}  // namespace
}  // namespace zarvolt::program
