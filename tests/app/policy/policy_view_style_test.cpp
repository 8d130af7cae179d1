/*
 * Tests how a policy look is read from its JSON file through the engine's resource lookup. Each
 * test writes the file into a temporary asset folder and then asks for it by its resource name. A
 * good file must give the sprites, colours and kind it states, and a bad one must give a single
 * error line with the file name and the cause.
 */
#include "app/policy/policy_view_style.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/data/asset_folder.h"
#include "engine/data/resources.h"
#include "engine/render/png.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::app::PolicyPopup {
namespace {

using ::testing::HasSubstr;

// The picture is 2 by 2 pixels of four bytes each, so 16 bytes of 255, an opaque white. It is
// stored as a real PNG so that a look can refer to it as "sprites/window".
struct PolicyViewStyleTest : ::testing::Test {
    PolicyViewStyleTest() {
        h.engine().runState<engine::AssetFolder>().setRoot(assets.path());
        const platform::PixelImage picture{2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 255)};
        const auto png = engine::encodePng(picture);
        write("resources/sprites/window.png", std::string(png->begin(), png->end()));
    }

    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((assets / path).parent_path());
        test::writeFile(assets / path, text);
    }

    // The name "policy/look" stands for the file without the resources folder and the
    // .policystyle.json ending. Each call overwrites that file, so the loop over bad looks needs a
    // failed lookup to be read afresh the next time.
    engine::Result<std::shared_ptr<PolicyViewStyle>> look(const std::string& json) {
        write("resources/policy/look.policystyle.json", json);
        return h.engine().runState<engine::Resources>().find<PolicyViewStyle>("policy/look");
    }

    test::TempDir assets;
    test::EngineHarness h;
};

// Colours are given in three forms: "#ff0000" without alpha, which counts as opaque, [0, 1, 0, 1]
// as fractions, and "#00000080" with its alpha, where hex 80 is 128. A null sprite is allowed and
// stays null.
TEST_F(PolicyViewStyleTest, ALookReadsItsKindSpritesAndColours) {
    const auto found = look(R"({"typeStyle": "Light", "windowImageSprite": "sprites/window",
        "headerTextColor": "#ff0000", "mainTextColor": [0, 1, 0, 1], "hypertextColor": "#0000ff",
        "okButtonSprite": null, "okTextColor": "#00000080"})");
    ASSERT_TRUE(found) << found.error();
    const PolicyViewStyle& style = **found;
    EXPECT_EQ(style.name, "look");
    EXPECT_EQ(style.typeStyle, PolicyTypeStyleEnum::Light);
    ASSERT_NE(style.windowImageSprite, nullptr);
    EXPECT_EQ(style.windowImageSprite->name, "window");
    EXPECT_EQ(style.okButtonSprite, nullptr);
    EXPECT_EQ(style.headerTextColor, engine::Color::fromRgba8(255, 0, 0));
    EXPECT_EQ(style.mainTextColor, engine::Color::fromRgba8(0, 255, 0));
    EXPECT_EQ(style.okTextColor, engine::Color::fromRgba8(0, 0, 0, 128));
}

TEST_F(PolicyViewStyleTest, ABadLookIsOneLineNamingTheFileAndTheKey) {
    // Holds every required key except typeStyle, so each case below can add or replace just the
    // part that is to fail.
    const std::string rest = R"("windowImageSprite": null, "headerTextColor": "#ffffff",
        "mainTextColor": "#ffffff", "hypertextColor": "#ffffff", "okButtonSprite": null,
        "okTextColor": "#ffffff")";
    struct Case {
        std::string json;
        std::string says;
    };
    // The "white" case names okTextColor twice, and the later, unreadable value must be the one
    // reported. The sprite case cuts the null windowImageSprite off the front of rest, so that its
    // own entry is the only one.
    for (const Case& c : {
             Case{"[]", "expected an object"},
             Case{"{" + rest + "}", "\"typeStyle\" is missing"},
             Case{R"({"typeStyle": "Grey", )" + rest + "}", "typeStyle: expected \"Dark\" or"},
             Case{R"({"typeStyle": "Dark", "tint": 1, )" + rest + "}", "unknown key \"tint\""},
             Case{R"({"typeStyle": "Dark", )" + rest + R"(, "okTextColor": "white"})",
                  "okTextColor: "},
             Case{R"({"typeStyle": "Dark", "windowImageSprite": "sprites/none", )" +
                      rest.substr(rest.find("\"headerTextColor\"")) + "}",
                  "windowImageSprite: "},
             Case{"{", "not JSON"},
         }) {
        const auto found = look(c.json);
        ASSERT_FALSE(found) << c.json;
        EXPECT_THAT(found.error(), HasSubstr("look.policystyle.json: ")) << c.json;
        EXPECT_THAT(found.error(), HasSubstr(c.says)) << c.json;
        // A line break inside the message would spread one fault over several log lines.
        EXPECT_EQ(found.error().find('\n'), std::string::npos) << found.error();
    }
}

}  // namespace
}  // namespace zarvolt::app::PolicyPopup
