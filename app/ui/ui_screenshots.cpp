/*
 * Takes the game screen's screenshots for sharing and for the gallery. Both actions make the
 * controls transparent, hand a file name to the Share component on the same object, and have
 * showControlsAfterCapture() bring the controls back by a frame timer.
 */
#include "app/android/share.h"
#include "app/localization/language_controller.h"
#include "app/ui/screenshot_names.h"
#include "app/ui/ui.h"
#include "engine/core/time.h"
#include "engine/reactive/timer_streams.h"
#include "platform/contract.h"
#include "platform/local_clock.h"
#include "platform/log.h"
#include "platform/services.h"

namespace zarvolt::app {

namespace {

// Long enough for the frame of the press to be drawn and read without the controls.
constexpr int kHiddenFrames = 2;

// Without a clock the name is built from a default LocalDateTime.
platform::LocalDateTime localNow(const platform::Services& services) {
    return services.localClock != nullptr ? services.localClock->now() : platform::LocalDateTime{};
}

}  // namespace

void UI::btnShare() {
    click();
    const std::string filename = shareImageName(time().gameTime());
    const std::string text = LanguageController::GetString("share", services().language) + " " +
                             LanguageController::GetString("app_name", services().language) + " " +
                             shareSuffix;
    // Only the alpha changes. The panel's object stays active, so the back key still sees the game
    // screen as shown.
    gameCanvasGroup->setAlpha(0);
    if (Share* sharing = share()) {
        sharing->OnShareTextWithImage(text, filename);
    }
    // Runs even when share() found nothing, or the controls would stay invisible.
    showControlsAfterCapture();
}

void UI::SaveImage() {
    gameCanvasGroup->setAlpha(0);
    const std::string path =
        "/" + LanguageController::GetString("app_name", services().language) + "/";
    const std::string filename = savedImageName(localNow(services()));
    if (Share* sharing = share()) {
        sharing->OnSaveImage(path, filename);
    }
    log().info("btn_save_click");
    showControlsAfterCapture();
}

void UI::showControlsAfterCapture() {
    // The callback holds the panel and not this, and tie() ends the wait with the component.
    tie(engine::TimerStreams(engine())
            .AfterFrames(kHiddenFrames)
            .subscribe([panel = gameCanvasGroup](std::int64_t) {
                if (panel) {
                    panel->setAlpha(1);
                }
            }));
}

Share* UI::share() {
    Share* sharing = getComponent<Share>();
    if (!sharing) {
        platform::contractFailed(&log(), "UI: no Share component on the UI's object");
    }
    return sharing;
}

}  // namespace zarvolt::app
