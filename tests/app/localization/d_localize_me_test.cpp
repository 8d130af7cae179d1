/*
 * Runs the localizer of a caption inside an engine harness and reads back what its text element
 * shows. A run writes a small XML document, builds a caption from a code and substitution rules,
 * then steps frames, so the fields have to be filled before the first step. The text comes from
 * the source set on the localizer, or else from a global manager made on demand. The substitution
 * rule is also applied directly, to show how a registered function takes the place of the lookup.
 */
#include "app/localization/d_localize_me.h"

#include <gtest/gtest.h>

#include "app/localization/d_localization_manager.h"
#include "engine/core/object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/app/localization/text_source_fixture.h"

namespace zarvolt::app::DTools {
namespace {

using platform::DeviceLanguage;
using Substitute = DLocalizeMe::Substitute;

// The text of a contains %B, so filling in one rule's text can bring in the placeholder of
// another. There is no row for "missing" or "nothing", which serve as absent keys.
constexpr const char* kLocalization = R"(<texts>
  <play EN="Play" DE="Spielen"/>
  <a EN="alpha %B" DE="Alpha %B"/>
  <b EN="beta" DE="Beta"/>
</texts>)";

struct LocalizeRun : test::TextSourceRun {
    explicit LocalizeRun(DeviceLanguage language = DeviceLanguage::German)
        : TextSourceRun(language) {
        writeDocument("Localization", kLocalization);
    }

    // A caption with a plain text element and its localizer, made before the first frame.
    DLocalizeMe& caption(const std::string& code, std::vector<Substitute> substitutes = {}) {
        engine::Object& object = h.object("Caption");
        text = &object.addComponent<engine::Text>();
        text->text = "scene text";
        auto& localizer = object.addComponent<DLocalizeMe>();
        localizer.code = code;
        localizer.substitutes = std::move(substitutes);
        return localizer;
    }

    int managers() {
        // Searches the components instead of calling Instance, which would create the manager
        // being counted.
        return static_cast<int>(h.engine().findComponents<DLocalizationManager>().size());
    }

    engine::Text* text = nullptr;
};

TEST(DLocalizeMeTest, ShowsTheTextOfItsKeyOnceBeforeItsFirstFrame) {
    LocalizeRun run;
    run.caption("play");
    EXPECT_EQ(run.text->text, "scene text");
    EXPECT_EQ(run.managers(), 0);
    run.h.frames(1);
    EXPECT_EQ(run.text->text, "Spielen");
    EXPECT_EQ(run.managers(), 1) << "with no source of its own it makes the global manager";

    // With the device language in force the manager would go back to German, and an unchanged
    // caption would prove nothing.
    DLocalizationManager::Instance(run.h.engine()).runtimeLanguageDefinition = false;
    DLocalizationManager::Instance(run.h.engine()).ChangeLanguage("EN");
    run.h.frames(2);
    EXPECT_EQ(run.text->text, "Spielen") << "a later change of language leaves what it set";
}

TEST(DLocalizeMeTest, AGivenSourceServesInsteadOfTheGlobalManager) {
    LocalizeRun run;
    // Uses the same key as the global document but another text, so "Annehmen" can only have come
    // from this source.
    run.writeDocument("policy", R"(<t><play EN="Accept" DE="Annehmen"/></t>)");
    auto& source = run.h.add<DTextSource>("Policy");
    source.resource = "policy";
    run.caption("play").textSource = source;
    run.h.frames(1);
    EXPECT_EQ(run.text->text, "Annehmen");
    EXPECT_EQ(run.managers(), 0);
}

TEST(DLocalizeMeTest, RulesFillTheTemplateInListOrder) {
    struct Case {
        const char* what;
        const char* code;
        std::vector<Substitute> rules;
        const char* shown;
    };
    // With rules given, the code is itself the template. In the first case %A gives "[Alpha %B]
    // [%B]", and %B then fills both places. In the second, %B is finished before %A brings in a
    // new one. For "aaa" the match takes the first two letters and the scan goes on behind them,
    // leaving "Betaa".
    const Case cases[] = {
        {"the first rule's text is filled by the second",
         "[%A] [%B]",
         {{"%A", "a"}, {"%B", "b"}},
         "[Alpha Beta] [Beta]"},
        {"in the other order it is not",
         "[%A] [%B]",
         {{"%B", "b"}, {"%A", "a"}},
         "[Alpha %B] [Beta]"},
        {"every occurrence, without overlaps", "%A%A %AA", {{"%A", "b"}}, "BetaBeta BetaA"},
        {"", "aaa", {{"aa", "b"}}, "Betaa"},
        {"blank placeholders change nothing", "%A", {{"", "b"}, {" \t", "b"}}, "%A"},
        {"a missing key fills in nothing", "<%X>", {{"%X", "nothing"}}, "<>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalizeRun run;
        run.caption(c.code, c.rules);
        run.h.frames(1);
        EXPECT_EQ(run.text->text, c.shown);
    }
}

TEST(DLocalizeMeTest, ASpecialResultReplacesTheLookupUntilItIsRemoved) {
    LocalizeRun run;
    Substitute::RegisterSpecial(run.h.engine(), "b", [] { return std::string("300"); });
    const Substitute rule{"%B", "b"};
    // The null source makes the rule use the global manager, whose document supplies "Beta" once
    // the function is gone.
    EXPECT_EQ(rule.Apply(run.h.engine(), nullptr, "coins: %B"), "coins: 300");
    Substitute::RegisterSpecial(run.h.engine(), "b", [] { return std::string("500"); });
    EXPECT_EQ(rule.Apply(run.h.engine(), nullptr, "coins: %B"), "coins: 500");
    Substitute::RegisterSpecial(run.h.engine(), "b", nullptr);
    EXPECT_EQ(rule.Apply(run.h.engine(), nullptr, "coins: %B"), "coins: Beta");
}

TEST(DLocalizeMeTest, TheRichElementWinsAndWithoutAnyElementOnlyTheLookupHappens) {
    LocalizeRun run;
    engine::Object& both = run.h.object("Both");
    auto& plain = both.addComponent<engine::Text>();
    auto& rich = both.addComponent<engine::RichText>();
    both.addComponent<DLocalizeMe>().code = "play";
    // Has no element to write to and an absent key, so the logged line is the evidence that the
    // lookup took place.
    run.h.add<DLocalizeMe>("Bare").code = "missing";
    run.h.frames(1);
    EXPECT_EQ(rich.text, "Spielen");
    EXPECT_EQ(plain.text, "");
    EXPECT_TRUE(run.h.log().contains("Не найден ключ локализации: [missing]"));
}

}  // namespace
}  // namespace zarvolt::app::DTools
