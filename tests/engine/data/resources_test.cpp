/*
 * Checks how resource paths turn into sprites, sounds, texts and materials, and what is reported
 * when they cannot. The fixture writes a small set of asset files first, and the tests then look
 * them up by path, without extension, in the engine's own Resources, so lookups within a test
 * share its cache. Tests that change a file between lookups, or need nothing remembered, build a
 * separate Resources on the same engine instead. Failures are read in two ways: load gives null
 * and logs a line that starts with "Resources: ", while find hands the error back in its result
 * without that prefix.
 */
#include "engine/data/resources.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/data/resource_kinds.h"
#include "engine/file_checks.h"
#include "engine/render/png.h"
#include "platform/fake/fake_log.h"
#include "tests/engine/data/scene_data_fixture.h"

namespace zarvolt::test {
namespace {

// A mono 16-bit PCM WAV of eight silent samples at 8 kHz.
std::string silentWav() {
    std::string bytes;
    // Appends the lowest size bytes of value, least significant first, as RIFF numbers are stored:
    // put(8000, 4) takes 0x1F40 and appends 40 1F 00 00.
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    // Eight samples of two bytes each.
    constexpr std::uint32_t kDataSize = 16;
    bytes += "RIFF";
    // The RIFF size leaves out its own eight-byte header: the file has 44 header bytes and 16 of
    // data, 60 in all, so 52 is written here.
    put(36 + kDataSize, 4);
    bytes += "WAVEfmt ";
    // The format chunk's length, then its fields in fixed order: PCM, one channel, 8000 samples a
    // second, 16000 bytes a second (8000 x 2), 2 bytes a frame, 16 bits a sample. The rate, frame
    // size and bit depth must agree with one another if one is changed.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(kDataSize, 4);
    bytes += std::string(kDataSize, '\0');
    return bytes;
}

struct ResourcesTest : SceneDataTest {
    // The picture is 4x2 opaque white, and its sidecar cuts a 2x2 sprite out of it. Tests below
    // rely on these sizes: a rect may reach x = 4, and the shared texture is 4 wide.
    ResourcesTest() {
        const platform::PixelImage picture{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
        const auto png = engine::encodePng(picture);
        writeAsset("resources/sprites/ui/button.png", std::string(png->begin(), png->end()));
        writeAsset("resources/sprites/ui/button.sprite.json", R"({"rect": [0, 0, 2, 2]})");
        writeAsset("resources/sound/shot1.wav", silentWav());
        writeAsset("resources/Localization.xml", "<texts><text key=\"play\">Play</text></texts>");
        writeAsset("resources/materials/night.material.json",
                   R"({"effect": "NightVision", "colors": {"_Color": "#00ff00"}})");
    }
    // The instance the engine itself holds, so a scene loaded in a test gets its resources from
    // the same cache.
    engine::Resources& resources() { return h.engine().runState<engine::Resources>(); }
};

TEST_F(ResourcesTest, EachKindLoadsFromItsFileUnderResources) {
    const auto sprite = resources().load<engine::Sprite>("sprites/ui/button");
    ASSERT_NE(sprite, nullptr) << lastError();
    EXPECT_EQ(sprite->name, "button");
    EXPECT_FLOAT_EQ(sprite->rect.width, 2);

    const auto clip = resources().load<engine::AudioClip>("sound/shot1");
    ASSERT_NE(clip, nullptr) << lastError();
    EXPECT_EQ(clip->name(), "shot1");

    const auto text = resources().load<engine::TextAsset>("Localization");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "<texts><text key=\"play\">Play</text></texts>");

    const auto material = resources().load<engine::Material>("materials/night");
    ASSERT_NE(material, nullptr) << lastError();
    EXPECT_EQ(material->effect(), engine::MaterialEffect::NightVision);
    EXPECT_EQ(material->color(), engine::Color::fromRgba8(0, 255, 0));
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(ResourcesTest, TheSamePathGivesTheSameObject) {
    // Compares the pointers, not the contents: a second load must hand back the object of the
    // first.
    EXPECT_EQ(resources().load<engine::Sprite>("sprites/ui/button"),
              resources().load<engine::Sprite>("sprites/ui/button"));
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "fields": {
        "sprite": "sprites/ui/button", "icons": ["sprites/ui/button", null], "clip": "sound/shot1",
        "material": "materials/night"}}]}]})"))
        << lastError();
    const Wiring& wiring = first<Wiring>("/A");
    EXPECT_EQ(wiring.sprite, resources().load<engine::Sprite>("sprites/ui/button"));
    // The list's second entry is null in the scene; it stays in the list as an empty slot, which
    // reads back as "none" below.
    EXPECT_EQ(wiring.icons[0], wiring.sprite);
    EXPECT_EQ(wiring.clip(), resources().load<engine::AudioClip>("sound/shot1"));
    EXPECT_EQ(wiring.material.sharedMaterial(),
              resources().load<engine::Material>("materials/night"));
    EXPECT_EQ(*registry().readField(wiring, "icons"), "[button, none]");
}

TEST_F(ResourcesTest, SpritesCutFromOneTextureShareIt) {
    // Neither lock nor open has a PNG beside it, so each sidecar has to name its texture, by
    // resource path without extension.
    writeAsset("resources/sprites/ui/lock.sprite.json",
               R"({"texture": "sprites/ui/button", "rect": [0, 0, 2, 2], "border": [1, 0, 0, 1]})");
    writeAsset("resources/sprites/ui/open.sprite.json",
               R"({"texture": "sprites/ui/button", "rect": [2, 0, 2, 2]})");
    const auto lock = resources().load<engine::Sprite>("sprites/ui/lock");
    const auto open = resources().load<engine::Sprite>("sprites/ui/open");
    ASSERT_TRUE(lock && open) << lastError();

    EXPECT_EQ(lock->texture, open->texture);
    // The whole picture's width, not the 2 of either cut.
    EXPECT_EQ(lock->texture->width(), 4);
    // The name comes from the sprite's own path, not from the texture's.
    EXPECT_EQ(lock->name, "lock");
    EXPECT_EQ(lock->border, (engine::SpriteBorder{1, 0, 0, 1}));
    EXPECT_EQ(open->rect, (engine::RectF{2, 0, 2, 2}));
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(ResourcesTest, ACutSpriteNamesWhatIsWrongWithItsTexture) {
    // Each case pairs a sidecar's text with the error expected after the "sprite x: " prefix. The
    // last rect starts at 3 and is 2 wide, so it ends at 5 in a picture 4 wide.
    const std::string ui = (assets / "resources/sprites/ui/").string();
    const std::pair<const char*, std::string> cases[] = {
        {R"({"rect": [0, 0, 2, 2]})",
         ui + "x.sprite.json: without a PNG beside it, it must name its \"texture\""},
        {R"({"texture": "sprites/ui/sheet"})",
         ui + "x.sprite.json: texture: no texture \"sprites/ui/sheet\" (looked for " + ui +
             "sheet.png)"},
        {R"({"texture": "../button"})",
         ui + "x.sprite.json: texture: bad texture path \"../button\" (a path under resources/ "
              "without extension, such as \"sound/shot1\")"},
        {R"({"texture": "sprites/ui/button", "rect": [3, 0, 2, 2]})",
         ui + "x.sprite.json: \"rect\" reaches outside the 4x2 picture"},
    };
    for (const auto& [sidecar, line] : cases) {
        writeAsset("resources/sprites/ui/x.sprite.json", sidecar);
        // A fresh cache each time, as the sidecar changes.
        const auto found = engine::Resources(h.engine()).find<engine::Sprite>("sprites/ui/x");
        ASSERT_FALSE(found.ok()) << sidecar;
        EXPECT_EQ(found.error(), "sprite x: " + line);
    }
}

TEST_F(ResourcesTest, ASpriteWithItsOwnPngTakesNoOtherTexture) {
    // Replaces the fixture's sidecar before anything has loaded the sprite. The texture named is
    // the sprite's own picture, and even that is refused.
    writeAsset("resources/sprites/ui/button.sprite.json", R"({"texture": "sprites/ui/button"})");
    EXPECT_EQ(resources().find<engine::Sprite>("sprites/ui/button").error(),
              "sprite button: " + (assets / "resources/sprites/ui/button.sprite.json").string() +
                  ": \"texture\" is for a sprite without a PNG of its own");
}

TEST_F(ResourcesTest, AMissingResourceIsEmptyAndOneLineNamingThePath) {
    EXPECT_EQ(resources().load<engine::AudioClip>("sound/shot9"), nullptr);
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_EQ(lastError(), "Resources: no audio clip \"sound/shot9\" (looked for " +
                               (assets / "resources/sound/shot9").string() + ".wav)");
}

TEST_F(ResourcesTest, APathOutsideTheResourcesFolderIsRefused) {
    // Climbing out, an absolute path, an empty segment, a backslash and an empty path are each
    // refused with exactly one error line, hence the five below.
    for (const char* path : {"../scenes/main", "/etc/passwd", "sound//shot1", "sound\\shot1", ""}) {
        EXPECT_EQ(resources().load<engine::TextAsset>(path), nullptr) << path;
    }
    EXPECT_EQ(errorCount(), 5u);
}

TEST_F(ResourcesTest, ABrokenFileIsOneLineNamingIt) {
    writeAsset("resources/sprites/broken.png", "not a png");
    EXPECT_EQ(resources().load<engine::Sprite>("sprites/broken"), nullptr);
    EXPECT_EQ(lastError(),
              "Resources: sprite broken: " + (assets / "resources/sprites/broken.png").string() +
                  ": not a readable PNG: no PNG signature");
}

// Through the record of checked files, a picture or a sound is taken as an earlier run checked it
// while the file is as the record has it when found, and checked again once it has changed: files
// written over in place, their size and time kept, load as they were; moved on in time, they fail
// on what they now hold.
TEST_F(ResourcesTest, TheRecordOfCheckedFilesAnswersForTheFilesAsTheyAreFound) {
    const std::filesystem::path files[] = {assets / "resources/sprites/ui/button.png",
                                           assets / "resources/sound/shot1.wav"};
    const std::filesystem::file_time_type checkedAt =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const auto setTime = [&](std::filesystem::file_time_type time) {
        for (const std::filesystem::path& file : files) {
            std::filesystem::last_write_time(file, time);
        }
    };
    const TempDir cache;
    platform::FakeLog log;
    const auto loadBoth = [&] {
        // A new Resources and a new FileChecks each time, so only the record file in the cache
        // folder carries over from one call to the next.
        engine::Resources fresh(h.engine());
        fresh.useFileChecks(std::make_shared<engine::FileChecks>(cache / "checked-files", log));
        return std::pair{fresh.find<engine::Sprite>("sprites/ui/button"),
                         fresh.find<engine::AudioClip>("sound/shot1")};
    };
    setTime(checkedAt);
    const auto [sprite, clip] = loadBoth();
    ASSERT_TRUE(sprite.ok() && clip.ok());

    for (const std::filesystem::path& file : files) {
        // The size is read before the write replaces the file, so the new bytes, all 'x' and
        // neither a PNG nor a WAV, have the old length.
        writeFile(file, std::string(std::filesystem::file_size(file), 'x'));
    }
    // Writing moved the files' times on; without putting them back, the record would no longer
    // match and both loads would fail.
    setTime(checkedAt);
    const auto [unchangedSprite, unchangedClip] = loadBoth();
    ASSERT_TRUE(unchangedSprite.ok()) << unchangedSprite.error();
    EXPECT_EQ((*unchangedSprite)->rect, (*sprite)->rect);
    ASSERT_TRUE(unchangedClip.ok()) << unchangedClip.error();
    EXPECT_EQ((*unchangedClip)->length(), (*clip)->length());

    // Only the time differs now, the size being the same, and that alone is enough for the
    // contents to be checked again.
    setTime(checkedAt + std::chrono::minutes(30));
    const auto [changedSprite, changedClip] = loadBoth();
    EXPECT_FALSE(changedSprite.ok());
    EXPECT_FALSE(changedClip.ok());
    // The failures come back in the results; the log given to the record stays empty throughout.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace zarvolt::test
