/*
 * Checks a caption component that replaces the scene's text with its own Russian text on a Russian
 * device and leaves it alone on the others tested. The work is done when the object becomes
 * active, so no frame is stepped.
 */
#include "app/localization/localize_text.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::app {
namespace {

using platform::DeviceLanguage;

// A caption as a scene builds it: the text element and its localizer filled before the object is
// created.
std::string captionOn(DeviceLanguage language, const std::string& sceneText,
                      const std::string& russian) {
    test::EngineHarness h({.language = language});
    engine::Object& caption = h.object("Caption");
    // Holds the components back while they are being filled. Added to an active object, the
    // localizer could run before text_ru is set.
    caption.setActive(false);
    auto& text = caption.addComponent<engine::Text>();
    text.text = sceneText;
    caption.addComponent<LocalizeText>().text_ru = russian;
    caption.setActive(true);
    return text.text;
}

TEST(LocalizeTextTest, ARussianDeviceShowsTheRussianTextWithItsLineBreaks) {
    // Every NEWLINE in the Russian text becomes a line break, including adjacent ones and one at
    // the very end.
    EXPECT_EQ(captionOn(DeviceLanguage::Russian, "MORE GAMES", "ДРУГИЕNEWLINEИГРЫNEWLINE!"),
              "ДРУГИЕ\nИГРЫ\n!");
    EXPECT_EQ(captionOn(DeviceLanguage::Russian, "", "NEWLINENEWLINE"), "\n\n");
}

TEST(LocalizeTextTest, EveryOtherDeviceKeepsTheSceneText) {
    for (DeviceLanguage language :
         {DeviceLanguage::English, DeviceLanguage::Ukrainian, DeviceLanguage::Unknown}) {
        SCOPED_TRACE(std::string(platform::englishName(language)));
        EXPECT_EQ(captionOn(language, "MORE GAMES", "ДРУГИЕNEWLINEИГРЫ"), "MORE GAMES");
    }
}

}  // namespace
}  // namespace zarvolt::app
