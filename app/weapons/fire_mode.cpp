/*
 * Fires, reloads and animates the weapon chosen in the UI. Enabling starts a short timer that runs
 * StartSet(), which takes the weapon, subscribes to the reactive values and fills the magazine;
 * shots and reloads are refused until then. A press or release leads to Shot(), which spends a
 * cartridge, pays coins and holds isCanShot at false until the rearm() timer. A count of 0 reaches
 * showAmmo() by subscription and starts the reload. Delayed steps go through after(), so
 * onDisable() can cancel them together.
 */
#include "app/weapons/fire_mode.h"

#include <string>

#include "app/camera/device_camera_manager.h"
#include "app/core/coins.h"
#include "app/core/game.h"
#include "app/core/preferences.h"
#include "app/ui/ui.h"
#include "app/weapons/weapon.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/data/field_declarations.h"
#include "engine/particles/particle_system.h"
#include "engine/reactive/timer_streams.h"
#include "platform/haptics.h"
#include "platform/services.h"

namespace zarvolt::app {

namespace {

using Type = Weapon::Type;

constexpr double kStartSetDelay = 0.01;
constexpr double kImpactDelay = 2.3;
constexpr int kShotVibration = 75;
constexpr int kImpactVibration = 100;
constexpr int kExplosionVibration = 175;

void restart(const engine::Ref<engine::ParticleSystem>& particle) {
    if (particle) {
        particle->restart();
    }
}

void play(const engine::Ref<engine::AudioSource>& source) {
    if (source) {
        source->play();
    }
}

// For grenades this is the time from the throw to the explosion; for the others it is how long the
// firing pose is held.
double poseDelay(Type type) {
    return type == Type::knife || type == Type::grenades ? 0.2 : 0.1;
}

double reloadTime(Type type) {
    return type == Type::knife ? 0.3 : 0.7;
}

}  // namespace

// Step is a template argument, so the delayed step is named at the call, as in
// after<&FireMode::rearm>(seconds). The timer joins disposobleTimersGame, which onDisable()
// clears, so no step runs for a weapon that was put away.
template <void (FireMode::*Step)()>
void FireMode::after(double seconds) {
    keep(disposobleTimersGame, engine::TimerStreams(engine()).After(seconds).subscribe(
                                   [this](auto) { (this->*Step)(); }));
}

void FireMode::onEnable() {
    // Refuses shots until StartSet() has taken the newly chosen weapon, which may differ from the
    // last one.
    m_isSetUp = false;
    tie(engine::TimerStreams(engine()).After(kStartSetDelay).subscribe([this](auto) {
        StartSet();
    }));
    if (game && game->webCam) {
        game->webCam->object().setActive(true);
    }
}

void FireMode::onDisable() {
    if (game && game->webCam) {
        game->webCam->object().setActive(false);
    }
    // Set while the subscriptions are still live, so that onAim() hears the change; after
    // disposoble.Clear() it would not.
    isAimMode.set(false);
    disposobleTimersGame.Clear();
    // The cleared timers will not run finishReload(), so their count is dropped here.
    m_reloadsPending = 0;
    disposoble.Clear();
}

void FireMode::StartSet() {
    disposobleShotAuto = engine::SubscriptionGroup{};
    disposobleTimersGame = engine::SubscriptionGroup{};
    disposoble = engine::SubscriptionGroup{};
    m_reloadsPending = 0;

    game = Game::instance(engine());
    weaponNum = game->ui->chooseItem;
    const std::size_t index = static_cast<std::size_t>(weaponNum);
    weapon = index < game->weaponList.size() ? game->weaponList[index] : engine::Ref<Weapon>{};
    m_isSetUp = true;

    keep(disposoble, ammoCurrent.subscribe([this](int count) { showAmmo(count); }));
    keep(disposoble, isAimMode.subscribe([this](bool b) { onAim(b); }));
    keep(disposoble,
         isLaserMode.where([this](bool) { return weapon->isLaser; }).subscribe([this](bool b) {
             onLaser(b);
         }));
    keep(disposoble, isGreen.subscribe([this](bool b) { onGreen(b); }));
    keep(disposoble, Preferences::vibrationEnabled(engine()).subscribe(
                         [this](bool enabled) { showVibration(enabled); }));

    // Has to follow the subscriptions. They run at once with the current value, so a count left at
    // 0 has already begun a reload through showAmmo() and set this to false.
    isCanShot = true;
    ammoCurrent.set(weapon->ammo);
    isAimMode.set(false);
    isLaserMode.set(false);
    isGreen.set(false);

    if (aimImage) {
        aimImage->object().setActive(weapon->isAim);
    }
    if (laserImage) {
        laserImage->object().setActive(weapon->isLaser);
    }
    if (ammoReloadPad) {
        ammoReloadPad->setActive(weapon->type != Type::knife && weapon->type != Type::grenades);
    }
    for (const engine::Ref<engine::Object>& laser : weapon->laserObjList) {
        if (laser) {
            laser->setActive(false);
        }
    }
}

void FireMode::showAmmo(int count) {
    const int ammo = weapon->ammo;
    if (ammoText) {
        // A magazine of 1 shows just the count; a magazine of 30 with 7 left shows 7/30.
        ammoText->text =
            ammo == 1 ? std::to_string(count) : std::to_string(count) + "/" + std::to_string(ammo);
    }
    // This is what reloads an empty weapon: Shot() lowers the count, the subscription calls here,
    // and the reload begins before Shot() goes on.
    if (count <= 0) {
        btnReload();
    }
}

void FireMode::btnDownShot() {
    if (!isSetUp()) {
        return;
    }
    switch (weapon->type) {
        case Type::auto_:
            // Ends an earlier stream first, so two presses without a release between them do not
            // fire from two timers.
            disposobleShotAuto.Clear();
            isPressedScreenBtn = true;
            keep(disposobleShotAuto,
                 engine::TimerStreams(engine())
                     .Every(weapon->timeShot, engine::TimerStreams::FirstTick::AtOnce)
                     .takeWhile([this](auto) { return isPressedScreenBtn; })
                     .subscribe([this](auto) { Shot(); }));
            break;
        case Type::grenades:
            if (isCanShot && ammoCurrent.value() >= 1) {
                // A press only raises the grenade; the release in btnUpShot() throws it.
                holdPose();
            }
            break;
        default:
            if (isCanShot) {
                Shot();
            }
            break;
    }
}

void FireMode::btnUpShot() {
    // Cleared before the set-up test, so a release ends automatic fire in either case.
    isPressedScreenBtn = false;
    if (!isSetUp()) {
        return;
    }
    if (isCanShot && ammoCurrent.value() >= 1 && weapon->type == Type::grenades) {
        throwPose();
        Shot();
    }
}

void FireMode::Shot() {
    // The count is tested as well as isCanShot because rearm() may come before finishReload() and
    // allow shots while the magazine is still empty.
    if (!isSetUp() || ammoCurrent.value() <= 0 || !isCanShot) {
        return;
    }
    ammoCurrent.set(ammoCurrent.value() - 1);
    addCoins(1);
    // A gran shot pays 1 + 4 = 5 coins. Grenades get one more further down, 2 in all.
    if (weapon->type == Type::gran) {
        addCoins(4);
    }
    if (weapon->particleGran) {
        weapon->particleGran->object().setActive(false);
    }
    isCanShot = false;
    const double d = poseDelay(weapon->type);

    if (weapon->type == Type::grenades) {
        addCoins(1);
        if (weapon->particle) {
            weapon->particle->stop();
        }
        if (!weapon->shotSndList.empty()) {
            play(weapon->shotSndList[0]);
        }
        if (weapon->particle) {
            weapon->particle->object().setActive(false);
        }
        after<&FireMode::explode>(d);
    } else {
        const int sounds = static_cast<int>(weapon->shotSndList.size());
        if (sounds > 0) {
            play(weapon->shotSndList[static_cast<std::size_t>(random().intRange(0, sounds))]);
        }
        vibrate(kShotVibration);
        if (isAimMode.value()) {
            fireAimed();
        } else {
            fireFromTheHip();
        }
        after<&FireMode::returnPose>(d);
        if (weapon->type == Type::gran) {
            after<&FireMode::impact>(kImpactDelay);
        }
    }
    after<&FireMode::rearm>(weapon->timeShot);
}

void FireMode::rearm() {
    isCanShot = true;
}

void FireMode::fireAimed() {
    restart(weapon->particleAim);
    // A revolver keeps its cases until the reload, so none is ejected here or from the hip.
    if (weapon->type != Type::revolver) {
        ejectAt(1, false);
    }
}

void FireMode::fireFromTheHip() {
    showAt(weapon->stateObjList, 0, false);
    showAt(weapon->stateObjList, 1, true);
    if (isLaserMode.value() && weapon->laserObjList.size() >= 2) {
        showAt(weapon->laserObjList, 0, false);
        showAt(weapon->laserObjList, 1, true);
    }
    restart(weapon->particle);
    if (weapon->type == Type::revolver) {
        return;
    }
    // With one cartridge left the first decrement emptied the magazine, so only the first muzzle
    // fires: a second cartridge would take the count below 0.
    if (weaponNum == kDoubleShotItem && ammoCurrent.value() >= 1) {
        // A count of 2 goes to 1 in Shot() and to 0 here, which starts the reload; both cartridges
        // pay a coin.
        ammoCurrent.set(ammoCurrent.value() - 1);
        addCoins(1);
        ejectAt(0, false);
        ejectAt(1, true);
        restart(weapon->particleAim);
    } else {
        ejectAt(0, false);
    }
}

// stateObjList holds the poses: 0 at rest, 1 held or firing, 2 thrown. showAt() skips entries a
// weapon lacks.
void FireMode::holdPose() {
    showAt(weapon->stateObjList, 0, false);
    showAt(weapon->stateObjList, 1, true);
    showAt(weapon->stateObjList, 2, false);
}

void FireMode::throwPose() {
    showAt(weapon->stateObjList, 0, false);
    showAt(weapon->stateObjList, 1, false);
    showAt(weapon->stateObjList, 2, true);
}

void FireMode::idlePose() {
    showAt(weapon->stateObjList, 0, true);
    showAt(weapon->stateObjList, 1, false);
    showAt(weapon->stateObjList, 2, false);
}

void FireMode::returnPose() {
    // In aim mode the pose is left alone, also when aiming began after the shot.
    if (isAimMode.value()) {
        return;
    }
    showAt(weapon->stateObjList, 1, false);
    showAt(weapon->stateObjList, 0, true);
    if (isLaserMode.value()) {
        showAt(weapon->laserObjList, 1, false);
        showAt(weapon->laserObjList, 0, true);
    }
}

void FireMode::impact() {
    if (!weapon->particleGran) {
        return;
    }
    weapon->particleGran->object().setActive(true);
    weapon->particleGran->play();
    vibrate(kImpactVibration);
}

void FireMode::explode() {
    idlePose();
    if (weapon->particle) {
        engine::Random& draw = random();
        // Both draws go into locals to fix their order, since C++ leaves open the order in which
        // function arguments are evaluated. The explosion lands within 500 units of startParticle
        // in x and 200 in y.
        const float u = draw.floatRange(-500.0f, 500.0f);
        const float v = draw.floatRange(-200.0f, 200.0f);
        engine::ParticleSystem& particle = *weapon->particle;
        particle.transform().setLocalPosition(weapon->startParticle + glm::vec3(u, v, 0.0f));
        particle.object().setActive(true);
        particle.play();
    }
    if (weapon->shotSndList.size() >= 2) {
        play(weapon->shotSndList[1]);
    }
    vibrate(kExplosionVibration);
}

void FireMode::btnReload() {
    if (!isSetUp()) {
        return;
    }
    const Type type = weapon->type;
    if (type != Type::knife && type != Type::grenades && game->ui) {
        play(game->ui->reloadSnd);
    }
    isCanShot = false;
    if (type == Type::revolver) {
        // Drops the spent cases all at once: with a magazine of 6 and 2 left, 4 are ejected, from
        // point 1 when aiming and point 0 otherwise.
        const int spent = weapon->ammo - ammoCurrent.value();
        for (int i = 0; i < spent; ++i) {
            ejectAt(isAimMode.value() ? 1 : 0, false);
        }
    }
    // A count and not a flag, since a second reload can begin before the first one finishes.
    ++m_reloadsPending;
    after<&FireMode::finishReload>(reloadTime(type));
}

void FireMode::finishReload() {
    --m_reloadsPending;
    ammoCurrent.set(weapon->ammo);
    isCanShot = true;
}

void FireMode::addCoins(int coins) {
    // The app:: is needed: inside the class the plain name finds this method, which hides the free
    // function.
    game->COIN.set(app::addCoins(game->COIN.value(), coins));
}

void FireMode::vibrate(int milliseconds) {
    if (Preferences::vibrationEnabled(engine()).value() && services().haptics) {
        services().haptics->vibrate(milliseconds);
    }
}

engine::Object* FireMode::bulletPoint(std::size_t i) const {
    return i < weapon->bulletPoint.size() ? weapon->bulletPoint[i].get() : nullptr;
}

void FireMode::ejectAt(std::size_t point, bool isInvert) {
    if (engine::Object* trans = bulletPoint(point)) {
        bulletUp(*trans, isInvert);
    }
}

void FireMode::showAt(const std::vector<engine::Ref<engine::Object>>& list, std::size_t i,
                      bool active) {
    if (i < list.size() && list[i]) {
        list[i]->setActive(active);
    }
}

// The group lets a set of subscriptions be ended early, and the component ends them when it goes
// itself, which the group alone does not do.
void FireMode::keep(engine::SubscriptionGroup& group, const engine::Subscription& subscription) {
    subscription.addTo(group);
    subscription.addTo(*this);
}

void declareFields(engine::ComponentFields<FireMode>& fields) {
    fields.field("game", &FireMode::game)
        .field("ammoText", &FireMode::ammoText)
        .field("aimImage", &FireMode::aimImage)
        .field("viewImage", &FireMode::viewImage)
        .field("laserImage", &FireMode::laserImage)
        .field("vibroImage", &FireMode::vibroImage)
        .field("ammoReloadPad", &FireMode::ammoReloadPad)
        .field("chrosshairObj", &FireMode::chrosshairObj)
        .field("bulletPrefab", &FireMode::bulletPrefab)
        .field("aimSprite", &FireMode::aimSprite)
        .field("viewSprite", &FireMode::viewSprite)
        .field("laserSprite", &FireMode::laserSprite)
        .field("vibroSprite", &FireMode::vibroSprite)
        .field("greenColor", &FireMode::greenColor)
        .field("greenMat", &FireMode::greenMat)
        .field("weaponNum", &FireMode::weaponNum)
        .field("weapon", &FireMode::weapon)
        .field("ammoCurrent", &FireMode::ammoCurrent)
        .field("isCanShot", &FireMode::isCanShot)
        .field("isPressedScreenBtn", &FireMode::isPressedScreenBtn)
        .field("isAimMode", &FireMode::isAimMode)
        .field("isLaserMode", &FireMode::isLaserMode)
        .field("isGreen", &FireMode::isGreen)
        .operation("btnDownShot", &FireMode::btnDownShot)
        .operation("btnUpShot", &FireMode::btnUpShot)
        .operation("btnReload", &FireMode::btnReload)
        .operation("btnAim", &FireMode::btnAim)
        .operation("btnLaser", &FireMode::btnLaser)
        .operation("btnGreen", &FireMode::btnGreen)
        .operation("StopParticle", &FireMode::StopParticle);
}

}  // namespace zarvolt::app
