#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/reactive/subscription_group.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace zarvolt::app {

class Game;
class Share;

// The controller of the main scene's three screens: the main menu, the weapon chooser and the
// game screen, each a panel on its own object. The game controller starts it once its stored
// state is restored: it then shows the chooser's lock marks and the coin count, and on a Russian
// device the Russian menu captions. An item's lock mark is the first child of its chooser button.
//
// Screen changes cross-fade two panels and count for the ad controller's interstitial cadence;
// the camera manager's object is active exactly while the game screen is the one shown. The back
// key goes back a screen, closes the popup over the chooser, or quits from the menu.
class UI : public engine::Component {
public:
    // Taken from Game's instance in init().
    engine::Ref<Game> game;
    engine::Ref<engine::Panel> menuCanvasGroup;
    engine::Ref<engine::Panel> chooseCanvasGroup;
    engine::Ref<engine::Panel> gameCanvasGroup;
    engine::Ref<engine::Text> policyText;
    engine::Ref<engine::Text> playText;
    engine::Ref<engine::Text> moreGamesText;
    // One a weapon item, in item order; at least as many as Game's openItemList.
    std::vector<engine::Ref<engine::Button>> lockBtnList;
    // The item last pressed in the chooser.
    std::int32_t chooseItem = 0;
    std::string urlMoreGames;
    std::string urlPolicy;
    // Restarted on a click of any button of the screens and the popup.
    engine::Ref<engine::AudioSource> clickSnd;
    engine::Ref<engine::AudioSource> reloadSnd;
    // The object whose rect transform holds the chooser pages side by side.
    engine::Ref<engine::Object> mainPageRect;
    // The chooser page shown, 0 or 1.
    std::int32_t numGroup = 0;
    // Element 0 marks a page not shown, element 1 the page shown.
    std::vector<std::shared_ptr<engine::Sprite>> dotSpriteList;
    // The marks of page 0 and page 1.
    std::vector<engine::Ref<engine::Image>> dotImageList;
    engine::Ref<engine::Button> leftBtn;
    engine::Ref<engine::Button> rightBtn;
    engine::Ref<engine::Text> coin1Text;
    engine::Ref<engine::Text> coin2Text;
    // Appended to every share text: the maker's hashtag, a space and a short link to the app's
    // store page.
    std::string shareSuffix;
    // The sound button's icon, showing the sound setting: element 0 for off, 1 for on.
    engine::Ref<engine::Image> soundImage;
    std::array<std::shared_ptr<engine::Sprite>, 2> soundSprite;
    // The pending subscription to a popup result; made in rxSubscribe().
    engine::SubscriptionGroup adsDisposible;

    void init();
    // Shows the lock mark of each locked item and hides that of each open one.
    void showChoose();
    // Shows the coin count in both coin texts, now and on every change; makes adsDisposible.
    void rxSubscribe();

    // mode 1 cross-fades, 0 switches at once, any other value leaves the panels alone.
    void changeScreen(engine::Panel& show, engine::Panel& hide, std::int32_t mode);
    void btnPlay();
    void btnBack();
    void btnBack2();
    // An open item starts the game screen with its weapon; a locked one offers a rewarded video
    // that opens it for good.
    void btnChoose(std::int32_t num);
    // Activates the weapon at chooseItem, and only that one.
    void applyChoose();
    // Page n of the chooser, 0 or 1.
    void showPage(std::int32_t n);
    void btnLeft();
    void btnRight();
    void btnMoreGames();
    void btnPolicy();
    // Offers 300 coins for a rewarded video watched to the end.
    void btnShowAds();
    // The game screen's settings buttons: a click, then the setting flips (and stores itself).
    void btnSound();
    void btnVibro();
    // A click and nothing else.
    void btnSaveImage();
    // The game screen's screenshot actions: the screen's controls are hidden for the frame the
    // picture is taken in and come back two update frames later. btnShare clicks and shares the
    // picture with a text; SaveImage puts it into the gallery.
    void btnShare();
    void SaveImage();
    // Restarts clickSnd, the click of every button of the screens and the popup.
    void click();

protected:
    void onUpdate() override;

private:
    // Opens the popup with one pending subscription to its first result, which closes the popup
    // and runs `onFinished` for a video watched to the end.
    void offerVideo(std::int32_t cast, std::function<void()> onFinished);
    std::int32_t castOf(std::int32_t item) const;
    // Stores that the item is open, so later runs find it open too, and hides its lock mark.
    void openItem(std::int32_t item);
    void turnPage(std::int32_t step);
    void openUrl(const std::string& url) const;
    void onBackKey();
    void showSoundSetting(bool enabled);
    // The game screen's controls, hidden for a capture, come back two update frames from now.
    void showControlsAfterCapture();
    Share* share();
};

// Scene data sets every field but game and adsDisposible; controls may call the btn operations.
void declareFields(engine::ComponentFields<UI>& fields);

}  // namespace zarvolt::app
