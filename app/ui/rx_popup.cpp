/*
 * Runs the popup that offers a reward for watching a video. init() prepares the captions and shows
 * it. The yes button either plays the video, whose result goes out through getResult, or, with
 * none ready, closes the popup and shows a toast. A played video leaves the popup open, so the
 * listener on getResult has to close it, as UI::offerVideo does.
 */
#include "app/ui/rx_popup.h"

#include "app/android/android_extras.h"
#include "app/core/game.h"
#include "app/localization/language_controller.h"
#include "app/ui/ui.h"
#include "engine/core/object.h"
#include "engine/data/field_declarations.h"
#include "platform/ads.h"
#include "platform/contract.h"
#include "platform/services.h"

namespace zarvolt::app {

void RxPopup::init(std::int32_t num, std::int32_t /*cast*/) {
    object().setActive(true);
    isPressedOk2Btn.set(false);
    const bool russian = services().language == platform::DeviceLanguage::Russian;
    if (russian) {
        yesText->text = "ДА";
        noText->text = "НЕТ";
        yesText2->text = "ДА";
    }
    // A num other than 0 stops here: the popup is active with its button captions set, but the
    // messages and the second button stay as they were left.
    if (num != 0) {
        return;
    }
    if (russian) {
        messageText->text = "Открыть новый элемент за просмотр рекламы?";
    }
    messageText->object().setActive(true);
    message2Text->object().setActive(false);
    okBtn2->object().setActive(false);
}

void RxPopup::OnOkPopupButton() {
    click();
    platform::Ads* ads = services().ads;
    if (ads && ads->isRewardedVideoReady(placement)) {
        ads->showRewardedVideo(placement,
                               {[self = engine::Ref(this)](platform::VideoAdResult result) {
                                   // The result comes by callback, so the popup is tested again
                                   // before it is used.
                                   if (self) {
                                       self->getResult.push(result);
                                   }
                               }});
        return;
    }
    // No result is pushed on this path, so a listener hears nothing and its subscription stays
    // pending until UI::offerVideo clears it.
    object().setActive(false);
    if (auto* toasts = getComponent<AndroidExtras>()) {
        toasts->showToast(LanguageController::GetString("vexor_failed", services().language));
    } else {
        platform::contractFailed(&log(), "RxPopup: its object has no AndroidExtras for the toast");
    }
}

void RxPopup::OnClosePopupButton() {
    click();
    object().setActive(false);
}

void RxPopup::OnOk2PopupButton() {
    isPressedOk2Btn.set(true);
}

void declareFields(engine::ComponentFields<RxPopup>& fields) {
    fields.field("messageText", &RxPopup::messageText)
        .field("message2Text", &RxPopup::message2Text)
        .field("okBtn2", &RxPopup::okBtn2)
        .field("yesText2", &RxPopup::yesText2)
        .field("yesText", &RxPopup::yesText)
        .field("noText", &RxPopup::noText)
        .field("isPressedOk2Btn", &RxPopup::isPressedOk2Btn)
        .operation("OnOkPopupButton", &RxPopup::OnOkPopupButton)
        .operation("OnClosePopupButton", &RxPopup::OnClosePopupButton)
        .operation("OnOk2PopupButton", &RxPopup::OnOk2PopupButton);
}

void RxPopup::click() {
    // Without a Game or its UI the click is silent.
    const engine::Ref<Game>& game = Game::instance(engine());
    if (game && game->ui) {
        game->ui->click();
    }
}

}  // namespace zarvolt::app
