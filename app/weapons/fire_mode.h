#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/data/template.h"
#include "engine/reactive/reactive_value.h"
#include "engine/reactive/subscription_group.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zarvolt::app {

class Game;
class Weapon;

// The fire controller of the game screen. Each time the screen is shown it takes up the weapon
// chosen in the chooser (StartSet, 0.01 s after enable), fills its magazine and switches the sight
// modes off; it turns presses and releases of the fire and reload controls into shots, automatic
// bursts, grenade throws and reloads, and flips the aim, laser and night-vision modes.
//
// Every delayed step is a timer in one of the subscription groups StartSet makes. A new set-up
// drops the groups of the last one without clearing them, and disable does not clear
// disposobleShotAuto, so an automatic-fire stream runs on until a tick finds the trigger released.
class FireMode : public engine::Component {
public:
    // The item whose shot from the hip fires both muzzles.
    static constexpr std::int32_t kDoubleShotItem = 3;

    // Needed by the first enable; StartSet sets it again from Game's instance.
    engine::Ref<Game> game;
    engine::Ref<engine::Text> ammoText;
    // Shown only for weapons that can aim.
    engine::Ref<engine::Image> aimImage;
    engine::Ref<engine::Image> viewImage;
    // Shown only for weapons with a laser.
    engine::Ref<engine::Image> laserImage;
    engine::Ref<engine::Image> vibroImage;
    engine::Ref<engine::Object> ammoReloadPad;
    engine::Ref<engine::Object> chrosshairObj;
    // The spent casing: a rigid body with the variants "h", "r" and "s" as inactive children.
    engine::Template bulletPrefab;
    // Each [0] off, [1] on.
    std::array<std::shared_ptr<engine::Sprite>, 2> aimSprite;
    std::array<std::shared_ptr<engine::Sprite>, 2> viewSprite;
    std::array<std::shared_ptr<engine::Sprite>, 2> laserSprite;
    std::array<std::shared_ptr<engine::Sprite>, 2> vibroSprite;
    // The tint of casings thrown in night vision.
    engine::Color greenColor;
    std::shared_ptr<engine::Material> greenMat;
    // Written by StartSet.
    std::int32_t weaponNum = 0;
    engine::Ref<Weapon> weapon;
    // The count the first set-up shows before it fills the magazine: 0 or less would first run a
    // reload of the weapon taken up.
    engine::ReactiveValue<int> ammoCurrent{1};
    bool isCanShot = false;
    bool isPressedScreenBtn = false;
    engine::ReactiveValue<bool> isAimMode;
    engine::ReactiveValue<bool> isLaserMode;
    engine::ReactiveValue<bool> isGreen;
    // Pose returns, impacts, explosions, re-arms and reload completions.
    engine::SubscriptionGroup disposobleTimersGame;
    engine::SubscriptionGroup disposobleShotAuto;
    // The five subscriptions of the set-up.
    engine::SubscriptionGroup disposoble;

    void StartSet();
    // The controls below do nothing from an enable until the set-up after it has taken up the
    // weapon: a press in that moment would reach an empty weapon, or the one of an earlier visit.
    void btnDownShot();
    void btnUpShot();
    // One shot, stroke or throw; nothing while disarmed or with an empty magazine.
    void Shot();
    // Never refused: it disarms the weapon and fills the magazine after the reload time.
    void btnReload();
    // A reload has been started and its completion is still to come.
    bool isReloading() const { return m_reloadsPending > 0; }

    void btnAim();
    void btnLaser();
    void btnGreen();
    void SetGreenView(bool b);
    // Throws one casing from `trans`; isInvert mirrors it sideways.
    void bulletUp(engine::Object& trans, bool isInvert);
    // Stops every active particle system on `path` and its descendants.
    void StopParticle(engine::Ref<engine::Object> path);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool isSetUp() const { return m_isSetUp && weapon; }
    void showAmmo(int count);
    void holdPose();
    void throwPose();
    void idlePose();
    void returnPose();
    void fireFromTheHip();
    void fireAimed();
    void impact();
    void explode();
    void finishReload();
    void rearm();
    void addCoins(int coins);
    void vibrate(int milliseconds);
    // Ejection point i of the weapon; null when it has none.
    engine::Object* bulletPoint(std::size_t i) const;
    void ejectAt(std::size_t point, bool isInvert);

    void onAim(bool b);
    void onLaser(bool b);
    void onGreen(bool b);
    void showVibration(bool enabled);
    void zoomCamera(float scale);
    engine::Object* variantFor(engine::Object& casing) const;

    // Entry i of a pose or laser list shown or hidden; nothing when the list lacks it.
    static void showAt(const std::vector<engine::Ref<engine::Object>>& list, std::size_t i,
                       bool active);
    // A one-shot timer in disposobleTimersGame; the step is a template argument so that the
    // callback holds one pointer and needs no heap of its own.
    template <void (FireMode::*Step)()>
    void after(double seconds);
    // Into `group`, and ended with this component whatever becomes of the group.
    void keep(engine::SubscriptionGroup& group, const engine::Subscription& subscription);

    bool m_isSetUp = false;
    int m_reloadsPending = 0;
};

void declareFields(engine::ComponentFields<FireMode>& fields);

}  // namespace zarvolt::app
