/*
 * Tests the policy view on a rig with two windows, a fade panel and a small text source. Init
 * takes the orientation, look, link address and text source, fills and shows one window, and
 * connects its OK button to the view's action. The language that arranges the body and the one
 * that supplies its words are checked separately, since they can differ. The fade runs with engine
 * time and needs no call to Init.
 */
#include "app/policy/policy_view.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/policy/policy_fixture.h"

namespace zarvolt::app::PolicyPopup {
namespace {

using platform::DeviceLanguage;
using test::PolicyViewRig;

constexpr const char* kUrl = "https://zarvolt.app/privacy-policy";

// Builds the link exactly as the view is expected to write it, with its fixed colour #0099ff,
// whatever look is in use.
std::string link(const std::string& caption) {
    return std::string("<link=") + kUrl + "><#0099ff>" + caption + "</color></link>";
}

TEST(PolicyView, TheBodyIsArrangedByTheViewsLanguageWithTextsOfTheSourcesLanguage) {
    struct Case {
        DeviceLanguage device;
        std::string code;
        std::string header;
        std::string body;
        std::string ok;
    };
    // For EN and RU the text comes before the link, for KO and JP the link comes first. Japanese
    // joins the two without a space, while Korean keeps one. Each row gives the view's code and
    // then the texts, so Korean shows "KO" beside English words.
    for (const Case& c : {
             Case{DeviceLanguage::English, "EN", "Privacy", "We read nothing. " + link("Policy"),
                  "OK"},
             Case{DeviceLanguage::Russian, "RU", "Приватность",
                  "Мы ничего не читаем. " + link("Политика"), "ОК"},
             // Korean has a code here but none in the text source: English texts, link first.
             Case{DeviceLanguage::Korean, "KO", "Privacy", link("Policy") + " We read nothing.",
                  "OK"},
             Case{DeviceLanguage::Japanese, "JP", "プライバシー",
                  link("ポリシー") + "は読みません。", "はい"},
             // No code here, but the text source reads Chinese: body first.
             Case{DeviceLanguage::ChineseSimplified, "EN", "隐私",
                  "我们什么也不读。 " + link("政策"), "确定"},
             Case{DeviceLanguage::French, "EN", "Privacy", "We read nothing. " + link("Policy"),
                  "OK"},
         }) {
        // The device language is fixed when the harness is built, so each case needs a rig of its
        // own.
        PolicyViewRig rig(c.device);
        rig.view->Init(PolicyViewOrientation::Landscape,
                       test::testLook(PolicyTypeStyleEnum::Dark, "dark"), kUrl, *rig.source);
        const PolicyWindow& window = *rig.landscape.window;
        const std::string language(platform::englishName(c.device));
        EXPECT_EQ(rig.view->languageCode(), c.code) << language;
        EXPECT_EQ(window.headerText->text, c.header) << language;
        EXPECT_EQ(window.mainText->text, c.body) << language;
        EXPECT_EQ(window.okText->text, c.ok) << language;
    }
}

TEST(PolicyView, InitShowsTheWindowOfTheOrientationInTheLook) {
    PolicyViewRig rig(DeviceLanguage::English);
    // A value that is neither 0 nor 1, so that Init could not reset or finish the fade unnoticed.
    rig.fade->setAlpha(0.25f);
    const auto look = test::testLook(PolicyTypeStyleEnum::Light, "light");
    // Portrait is asked for because the other tests here use Landscape; a view that ignored the
    // orientation would fail only in this one.
    rig.view->Init(PolicyViewOrientation::Portrait, look, kUrl, *rig.source);

    EXPECT_EQ(rig.view->shownWindow().get(), rig.portrait.window);
    EXPECT_TRUE(rig.portrait.window->object().activeSelf());
    EXPECT_FALSE(rig.landscape.window->object().activeSelf());
    EXPECT_FLOAT_EQ(rig.fade->alpha(), 0.25f) << "Init leaves the fade alone";

    const PolicyWindow& window = *rig.portrait.window;
    // Sprites are compared by pointer: the window must show the look's own sprite. The rig builds
    // its images without one, which is why null further down means the landscape window was not
    // touched.
    EXPECT_EQ(window.windowImage->sprite, look->windowImageSprite);
    EXPECT_EQ(window.headerText->color, look->headerTextColor);
    EXPECT_EQ(window.mainText->color, look->mainTextColor);
    EXPECT_EQ(window.okText->color, look->okTextColor);
    EXPECT_EQ(rig.portrait.okPicture->sprite, look->okButtonSprite)
        << "the first image below the button, inactive as it is";
    // The look's red link colour is not used: the tag's #0099ff tints the link.
    EXPECT_NE(window.mainText->text.find("<#0099ff>"), std::string::npos);
    EXPECT_EQ(window.mainText->text.find("ff0000"), std::string::npos);
    EXPECT_EQ(rig.landscape.window->windowImage->sprite, nullptr)
        << "the other window is untouched";
}

TEST(PolicyView, OkRunsTheActionOnceItIsSetAndInitLeavesOneListenerOfItsOwn) {
    PolicyViewRig rig(DeviceLanguage::English);
    int accepted = 0;
    int earlier = 0;
    engine::UiEvent& onClick = rig.landscape.window->okButton->onClick;
    // Added before the first Init, so that Init has a foreign listener to remove.
    onClick.addListener([&] { ++earlier; });
    const auto look = test::testLook(PolicyTypeStyleEnum::Dark, "dark");
    rig.view->Init(PolicyViewOrientation::Landscape, look, kUrl, *rig.source);
    // The button is already connected but the view has no action yet, and a click in that state
    // must simply do nothing.
    onClick.invoke();
    EXPECT_EQ(accepted, 0) << "nothing to run yet";

    rig.view->OnUserAcceptsPolicy = [&] { ++accepted; };
    // The second Init on the same window must replace the listener of the first. If it added
    // another, the count would be 2 and a single click would accept twice.
    rig.view->Init(PolicyViewOrientation::Landscape, look, kUrl, *rig.source);
    EXPECT_EQ(onClick.listenerCount(), 1u);
    onClick.invoke();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(earlier, 0) << "a listener code added before Init is cleared";
}

TEST(PolicyView, ThePanelFadesInOverItsDurationFromTheAlphaItHas) {
    struct Case {
        float duration;
        float startAlpha;
        double after;
        float alpha;
    };
    // The alpha grows by elapsed time over duration, whatever it starts from: 0.25 s of 1 s adds
    // 0.25 to 0.5 and gives 0.75, not a quarter of the remaining way, 0.625. It stops at 1, as
    // after 3 s of a 0.5 s fade. A duration of zero, below zero or NaN gives full alpha after one
    // frame of 1/60 s.
    for (const Case& c :
         {Case{0.5f, 0.0f, 0.25, 0.5f}, Case{0.5f, 0.0f, 0.5, 1.0f}, Case{1.0f, 0.5f, 0.25, 0.75f},
          Case{0.5f, 0.0f, 3.0, 1.0f}, Case{0.0f, 0.0f, 1.0 / 60, 1.0f},
          Case{-1.0f, 0.0f, 1.0 / 60, 1.0f}, Case{std::nanf(""), 0.0f, 1.0 / 60, 1.0f}}) {
        PolicyViewRig rig(DeviceLanguage::English);
        // Duration and starting alpha are set before the first frame runs, so the whole fade uses
        // them.
        rig.view->transitionsDuration = c.duration;
        rig.fade->setAlpha(c.startAlpha);
        rig.h.advance(c.after);
        // The tolerance allows for the rounding that adds up over many small frame steps.
        EXPECT_NEAR(rig.fade->alpha(), c.alpha, 1e-4)
            << c.duration << " s from " << c.startAlpha << " after " << c.after << " s";
    }
}

}  // namespace
}  // namespace zarvolt::app::PolicyPopup
