// The shipped "Localization" document against the main scene that uses it and the fonts that
// draw it.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/app_component_types.h"
#include "app/localization/d_localization_manager.h"
#include "app/localization/d_localize_me.h"
#include "app/localization/gui_localization_tool.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "engine/render/text/font_set.h"
#include "engine/render/text/utf8.h"
#include "tests/support/android_classes.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app::DTools {
namespace {

using platform::DeviceLanguage;

constexpr DeviceLanguage kLanguages[] = {
    DeviceLanguage::English,    DeviceLanguage::Russian,  DeviceLanguage::German,
    DeviceLanguage::Portuguese, DeviceLanguage::Japanese, DeviceLanguage::ChineseSimplified};

// Every key the main scene's localizing components name.
std::set<std::string> sceneKeys() {
    // This harness serves only to collect keys. They are copied into the set, so they outlive the
    // scene.
    test::EngineHarness h;
    test::defineAndroidClasses(h.java(), h.preferences());
    auto& registry = h.engine().runState<engine::FieldRegistry>();
    // Has to precede the loading, because the scene files refer to the components by these types.
    registerAppComponentTypes(registry);
    EXPECT_TRUE(engine::addSceneFiles(h.engine()));
    EXPECT_TRUE(h.engine().scenes().loadSceneNow(h.engine().scenes().buildIndexOf("main")));
    std::set<std::string> keys;
    for (const DLocalizeMe* localizer : h.engine().findComponents<DLocalizeMe>(true)) {
        keys.insert(localizer->code);
    }
    // Takes "yes" out of an entry printed as "{key: yes, text: /Yes}". The capture stops at the
    // first comma, so a key must not contain one.
    const std::regex entryKey("^\\{key: ([^,]*),");
    for (const GUILocalizationTool* tool : h.engine().findComponents<GUILocalizationTool>(true)) {
        // Reading past the last entry yields no value, which ends the loop without asking for the
        // list's size.
        for (std::size_t i = 0; registry.readField(*tool, "localizedTexts", i); ++i) {
            std::smatch key;
            const std::string entry = *registry.readField(*tool, "localizedTexts", i);
            EXPECT_TRUE(std::regex_search(entry, key, entryKey)) << entry;
            keys.insert(key[1]);
        }
    }
    return keys;
}

// Words a native reader writes the same as in English.
bool sameAsEnglishIsRight(const std::string& english, DeviceLanguage language) {
    // The exemption holds for a text in one language only: "OK" may stay in Japanese, but a
    // Russian "OK" would fail. A new loanword needs a pair for each language it is right in.
    const std::set<std::pair<std::string, DeviceLanguage>> loanwords = {
        {"REVOLVER", DeviceLanguage::German},   {"MAGNUM", DeviceLanguage::German},
        {"MAGNUM", DeviceLanguage::Portuguese}, {"OK", DeviceLanguage::German},
        {"OK", DeviceLanguage::Portuguese},     {"OK", DeviceLanguage::Japanese},
    };
    return loanwords.contains({english, language});
}

TEST(LocalizationDocumentTest, EveryKeyOfTheMainSceneIsTranslatedIntoEachLanguage) {
    const std::set<std::string> keys = sceneKeys();
    // Guards against passing on nothing: if the scene gave few or no keys, the loops below would
    // have little to check.
    ASSERT_GE(keys.size(), 20u);
    test::EngineHarness english;
    DLocalizationManager& englishTexts = DLocalizationManager::Instance(english.engine());
    for (DeviceLanguage language : kLanguages) {
        SCOPED_TRACE(std::string(platform::englishName(language)));
        test::EngineHarness h({.language = language});
        DLocalizationManager& texts = DLocalizationManager::Instance(h.engine());
        // A row without a language's attribute is left out of that language's table, so a lower
        // total reveals it even when the main scene does not use its key.
        EXPECT_EQ(texts.KeysTotal(), englishTexts.KeysTotal()) << "a row lacks the language";
        for (const std::string& key : keys) {
            const std::string_view text = texts.GetLocalText(key);
            EXPECT_FALSE(text.empty()) << key;
            // English is exempt, since it would be compared with itself.
            if (language != DeviceLanguage::English && text == englishTexts.GetLocalText(key)) {
                EXPECT_TRUE(sameAsEnglishIsRight(std::string(text), language))
                    << key << " is left in English";
            }
        }
        // Missing keys, repeated keys and empty texts without a fallback all write to the log, so
        // an empty log covers the entire document. The message is built only on failure, when
        // there is a first line to read.
        EXPECT_TRUE(h.log().lines().empty()) << h.log().lines().front().text;
    }
}

TEST(LocalizationDocumentTest, TheFontsDrawEveryTextWithoutAMissingGlyph) {
    auto fonts = engine::FontSet::open(engine::defaultFontFiles());
    ASSERT_TRUE(fonts) << fonts.error();
    for (DeviceLanguage language : kLanguages) {
        SCOPED_TRACE(std::string(platform::englishName(language)));
        test::EngineHarness h({.language = language});
        DLocalizationManager& texts = DLocalizationManager::Instance(h.engine());
        // Goes by position rather than by scene key, so texts that the main scene does not use are
        // checked too.
        for (int i = 0; i < texts.KeysTotal(); ++i) {
            for (char32_t c : engine::decodeUtf8(texts.GetLocalText(i))) {
                // A line break needs no glyph and counts as drawn from the start, which also skips
                // the font loop.
                bool drawn = c == U'\n';
                // One font with the glyph is enough, and the search stops there.
                for (int font = 0; font < (*fonts)->fontCount() && !drawn; ++font) {
                    drawn = (*fonts)->providesGlyph(font, c);
                }
                EXPECT_TRUE(drawn) << "U+" << std::hex << static_cast<std::uint32_t>(c) << " of "
                                   << texts.GetLocalText(i);
            }
        }
    }
}

}  // namespace
}  // namespace zarvolt::app::DTools
