/*
 * Checks a sprite's way from text and files to something drawable. parseSpriteSettings turns JSON
 * into settings, makeSprite checks them against a texture, and loadSprite does both for a PNG and
 * the optional sidecar beside it. The first tests work in memory; the file tests write small
 * pictures to the temporary directory first.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/png.h"
#include "tests/support/pixel_probe.h"

namespace zarvolt::engine {
namespace {

TEST(SpriteSettings, ParsesEachKeyAndRejectsWhatItCannotUse) {
    struct Case {
        const char* json;
        bool ok;
    };
    // With no keys the settings are still valid, so each key is optional. A border needs four
    // numbers, none negative, and a rectangle a size above zero. The misspelt "pivots" is refused,
    // so a typing error can't pass unnoticed.
    const Case cases[] = {
        {R"({})", true},
        {R"({"border": [1, 2, 3, 4], "pivot": [0, 1], "rect": [0, 0, 8, 8]})", true},
        {R"({"border": [1, 2, 3]})", false},
        {R"({"border": [1, -2, 3, 4]})", false},
        {R"({"rect": [0, 0, 0, 8]})", false},
        {R"({"pivot": ["a", 1]})", false},
        {R"({"pivots": [0, 1]})", false},
        {R"({"texture": "sprites/sheet", "rect": [0, 0, 8, 8]})", true},
        {R"({"texture": ""})", false},
        {R"({"texture": 3})", false},
        {R"([1, 2])", false},
        {R"({"border": )", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseSpriteSettings(c.json, "x.sprite.json").ok(), c.ok) << c.json;
    }
    const auto settings =
        parseSpriteSettings(R"({"border": [1, 2, 3, 4], "pivot": [0.25, 1]})", "x");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->border, (SpriteBorder{1, 2, 3, 4}));
    EXPECT_EQ(settings->pivot, glm::vec2(0.25f, 1.0f));
    // An absent rectangle stays unset instead of becoming an empty one, which lets loading fall
    // back on the whole picture.
    EXPECT_FALSE(settings->rect);
}

TEST(Sprite, ErrorsNameTheFileAndWhatIsWrong) {
    const auto unknown = parseSpriteSettings(R"({"size": 1})", "buttons/ok.sprite.json");
    EXPECT_EQ(
        unknown.error(),
        "buttons/ok.sprite.json: unknown key \"size\" (known: \"rect\", \"border\", \"pivot\", "
        "\"texture\")");

    auto texture = std::make_shared<Texture>(8, 4);
    SpriteSettings outside;
    // Starts at 4 and is 5 wide, so it ends at 9 in a texture 8 wide.
    outside.rect = RectF{4, 0, 5, 4};
    EXPECT_FALSE(makeSprite("s", texture, outside, "f"));
    SpriteSettings wideBorder;
    // The borders at the two sides take 5 + 4 = 9 of the 8 available, which would leave the middle
    // a negative width.
    wideBorder.border = {5, 0, 4, 0};
    EXPECT_FALSE(makeSprite("s", texture, wideBorder, "f"));
}

// A sprite packed with others in one texture is drawn from its own rectangle: the rectangle's y
// counts from the bottom, the renderer's from the top.
TEST(Sprite, DrawSourceTurnsTheRectangleUpsideDown) {
    auto texture = std::make_shared<Texture>(16, 10);
    SpriteSettings settings;
    // Height 10, less the offset 1 and the rectangle's own height 3, gives a top of 6. Subtracting
    // the offset alone would give 9.
    settings.rect = RectF{4, 1, 6, 3};
    const auto sprite = makeSprite("packed", texture, settings, "f");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->drawSource(), (RectF{4, 6, 6, 3}));
}

class SpriteFileTest : public testing::Test {
protected:
    void writeFile(const std::string& name, const std::string& bytes) {
        // Binary mode keeps line ends in the PNG bytes from being translated. The stream is a
        // temporary that closes at the end of the statement, so the file is complete before a test
        // loads it.
        std::ofstream(m_dir + name, std::ios::binary) << bytes;
    }
    void writePng(const std::string& name) {
        const auto png = encodePng(test::filledImage(8, 6, {0, 0, 255, 255}));
        ASSERT_TRUE(png);
        writeFile(name, std::string(png->begin(), png->end()));
    }
    // Shared between the tests and not emptied, so each uses file names of its own; a sidecar left
    // for "plain" would change the first test's result.
    std::string m_dir = testing::TempDir();
};

TEST_F(SpriteFileTest, APngWithoutSidecarIsTheWholePicture) {
    writePng("plain.png");
    const auto sprite = loadSprite(m_dir + "plain.png", "sprites/plain");
    ASSERT_TRUE(sprite) << sprite.error();
    EXPECT_EQ(sprite->name, "sprites/plain");
    EXPECT_EQ(sprite->rect, (RectF{0, 0, 8, 6}));
    EXPECT_FALSE(sprite->hasBorder());
    EXPECT_EQ(sprite->texture->getPixel(7, 5), (Color{0, 0, 1, 1}));
}

TEST_F(SpriteFileTest, TheSidecarSetsBorderPivotAndRectangle) {
    writePng("framed.png");
    // Found by name alone: the picture's .png gives way to .sprite.json. The 6x6 rectangle differs
    // from the 8x6 picture, which shows that the sidecar wins over the default.
    writeFile("framed.sprite.json",
              R"({"border": [2, 1, 2, 1], "pivot": [0, 0], "rect": [0, 0, 6, 6]})");
    const auto sprite = loadSprite(m_dir + "framed.png", "sprites/framed");
    ASSERT_TRUE(sprite) << sprite.error();
    EXPECT_EQ(sprite->border, (SpriteBorder{2, 1, 2, 1}));
    EXPECT_EQ(sprite->pivot, glm::vec2(0.0f));
    EXPECT_EQ(sprite->rect, (RectF{0, 0, 6, 6}));
}

TEST_F(SpriteFileTest, ABrokenSidecarOrPngFailsWithTheSpriteNamed) {
    writePng("broken.png");
    // The PNG itself is good, so the two-number border is the only cause of failure.
    writeFile("broken.sprite.json", R"({"border": [1, 1]})");
    const auto badSidecar = loadSprite(m_dir + "broken.png", "sprites/broken");
    ASSERT_FALSE(badSidecar);
    EXPECT_NE(badSidecar.error().find("sprites/broken"), std::string::npos);
    EXPECT_NE(badSidecar.error().find("broken.sprite.json"), std::string::npos);

    // Another format's signature under a .png name: the content decides, not the extension.
    writeFile("fake.png", "GIF89a");
    const auto badPng = loadSprite(m_dir + "fake.png", "sprites/fake");
    ASSERT_FALSE(badPng);
    EXPECT_NE(badPng.error().find("fake.png"), std::string::npos);
}

}  // namespace
}  // namespace zarvolt::engine
