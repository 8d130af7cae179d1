/*
 * Plays through the fire controller's shooting rules for different weapons: presses, releases,
 * re-arming, reloads, casings, coins, vibration and explosions. A test enters the fire scene with
 * an item number, presses controls, advances simulated time and reads the ammunition text,
 * counters and poses. Waits are chosen just before or just after a deadline, such as 0.1 s for
 * re-arming, 0.7 s for most reloads and 2.3 s for the launcher's impact. The closing tests cover
 * weapon changes between visits, the registered fields and operations, and controls pressed before
 * the set-up has run.
 */
#include "app/weapons/fire_mode.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/app_component_types.h"
#include "app/core/game.h"
#include "app/core/preferences.h"
#include "engine/core/random.h"
#include "engine/data/field_registry.h"
#include "tests/support/fire_scene.h"

namespace zarvolt::app {
namespace {

// Item numbers select a weapon in the scene and also prefix its shot sounds, as in 0shot1 for the
// pistol and 7shot0 for the grenades.
constexpr int kPistol = 0;
constexpr int kRevolver = 1;
constexpr int kRifle = 2;
constexpr int kDouble = 3;
constexpr int kLauncher = 5;
constexpr int kKnife = 6;
constexpr int kGrenades = 7;

// The fire and h references point into scene, which must therefore stay declared first. Sound,
// coin and vibration totals accumulate for a whole test, so tests with several steps compare
// against a stored baseline.
struct FireModeTest : ::testing::Test {
    test::FireScene scene;
    FireMode& fire = *scene.fire;
    test::EngineHarness& h = scene.h();

    // Presses and releases the fire control, then waits until the weapon is armed again.
    void shoot(double wait = 0.11) {
        // The default wait slightly exceeds the 0.1 s re-arm time. A weapon whose magazine this
        // shot emptied is still reloading afterwards, so the next call may fire nothing.
        fire.btnDownShot();
        fire.btnUpShot();
        h.advance(wait);
    }
};

TEST_F(FireModeTest, ThePistolsLastCartridgeReloadsAtOnceAndFiresAgainAfterTheReload) {
    scene.enter(kPistol);
    EXPECT_EQ(scene.ammoText(), "12/12");
    for (int i = 0; i < 11; ++i) {
        shoot();
    }
    EXPECT_EQ(scene.ammoText(), "1/12");
    EXPECT_EQ(scene.plays("reload"), 0);

    // The twelfth shot empties the magazine, and the reload starts inside this same call: its
    // sound is already counted before any time passes.
    fire.btnDownShot();
    EXPECT_EQ(scene.ammoText(), "0/12");
    EXPECT_EQ(scene.plays("reload"), 1);
    EXPECT_EQ(scene.coins(), 12);

    // 0.6 s is well past the re-arm time but short of the 0.7 s reload, so the refused press is
    // due to the reload. Another 0.11 s crosses its end.
    h.advance(0.6);
    fire.btnDownShot();
    EXPECT_EQ(scene.coins(), 12) << "no shot during the reload";
    EXPECT_EQ(scene.ammoText(), "0/12");

    h.advance(0.11);
    EXPECT_EQ(scene.ammoText(), "12/12");
    fire.btnDownShot();
    EXPECT_EQ(scene.ammoText(), "11/12");
    EXPECT_EQ(scene.coins(), 13);
}

TEST_F(FireModeTest, EachShotPlaysAShotSoundVibratesAndReArmsAfterTimeShot) {
    scene.enter(kPistol);
    // Seeding directly before the press makes the choice of sound the first draw, which the next
    // lines repeat with a second generator. The upper bound of intRange is exclusive: (0, 2)
    // yields 0 or 1.
    h.engine().random().seed(7);
    fire.btnDownShot();
    const std::string drawn = "0shot" + std::to_string(engine::Random(7).intRange(0, 2));
    EXPECT_EQ(scene.plays(drawn), 1);
    EXPECT_EQ(scene.plays("0shot0") + scene.plays("0shot1"), 1);
    EXPECT_EQ(scene.vibrations(), std::vector<int>{75});
    EXPECT_FALSE(fire.isCanShot);
    EXPECT_FALSE(scene.pose(kPistol, "Idle").activeSelf());
    EXPECT_TRUE(scene.pose(kPistol, "Fire").activeSelf());
    EXPECT_TRUE(scene.weapon(kPistol).particle->isPlaying());
    EXPECT_EQ(scene.casings(kPistol, 0), 1);

    // The press at 0.05 s must be ignored and must not delay the re-arm either; the weapon is
    // ready at 0.11 s, counted from the first shot.
    h.advance(0.05);
    fire.btnDownShot();
    EXPECT_EQ(scene.ammoText(), "11/12") << "not armed before timeShot";
    h.advance(0.06);
    EXPECT_TRUE(fire.isCanShot);
    EXPECT_TRUE(scene.pose(kPistol, "Idle").activeSelf());
    EXPECT_FALSE(scene.pose(kPistol, "Fire").activeSelf());

    // Eleven cartridges are left, so the eleventh press starts a reload. Presses 12 to 17 fall
    // 0.11 to 0.66 s into it and fire nothing, and presses 18 to 20 fire again: 14 shots. The
    // fixed seed makes the mix of sounds repeatable.
    for (int i = 0; i < 20; ++i) {
        shoot();
    }
    EXPECT_GT(scene.plays("0shot0"), 0);
    EXPECT_GT(scene.plays("0shot1"), 0);
}

TEST_F(FireModeTest, TheFiringPoseLastsATenthOfASecondAndTheKnifesTwo) {
    struct Case {
        int item;
        double pose;
    };
    for (const Case& c : {Case{kPistol, 0.1}, Case{kKnife, 0.2}}) {
        SCOPED_TRACE(c.item);
        scene.enter(c.item);
        fire.btnDownShot();
        // Samples 0.02 s before the pose should end and 0.01 s after it, which pins the duration
        // without relying on an exact frame.
        h.advance(c.pose - 0.02);
        EXPECT_TRUE(scene.pose(c.item, "Fire").activeSelf());
        h.advance(0.03);
        EXPECT_FALSE(scene.pose(c.item, "Fire").activeSelf());
        EXPECT_TRUE(scene.pose(c.item, "Idle").activeSelf());
        scene.leave();
    }
}

TEST_F(FireModeTest, AMagazineOfOneShowsTheCountAlone) {
    scene.enter(kLauncher);
    EXPECT_EQ(scene.ammoText(), "1");
    fire.btnDownShot();
    EXPECT_EQ(scene.ammoText(), "0");
    // With a magazine of one, the single shot also starts the automatic reload, so the count is
    // back after 0.7 s.
    h.advance(0.71);
    EXPECT_EQ(scene.ammoText(), "1");
}

// Reload time, its sound and whether the reload control shows, by kind.
TEST_F(FireModeTest, ReloadsByKind) {
    struct Case {
        int item;
        double reloadTime;
        bool sound;
        bool reloadPadShown;
    };
    const Case cases[] = {
        {kPistol, 0.7, true, true},
        {kKnife, 0.3, false, false},
        {kGrenades, 0.7, false, false},
        {kLauncher, 0.7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        scene.enter(c.item);
        EXPECT_EQ(fire.ammoReloadPad->activeSelf(), c.reloadPadShown);
        // The sound total runs on from case to case, so only the difference shows what this reload
        // played.
        const int sounds = scene.plays("reload");
        // The magazine is still full here: a reload is accepted anyway and disarms the weapon
        // until it completes.
        fire.btnReload();
        EXPECT_EQ(scene.plays("reload") - sounds, c.sound ? 1 : 0);
        EXPECT_FALSE(fire.isCanShot);
        h.advance(c.reloadTime - 0.02);
        EXPECT_FALSE(fire.isCanShot);
        h.advance(0.03);
        EXPECT_TRUE(fire.isCanShot);
        scene.leave();
    }
}

TEST_F(FireModeTest, AReloadIsNeverRefusedAndFillsTheMagazineWhateverWasFiredMeanwhile) {
    scene.enter(kPistol);
    shoot();
    fire.btnReload();
    // The second press comes while the first reload is running. It is accepted and plays its sound
    // again, so the count of two shows that no guard blocks it.
    fire.btnReload();
    EXPECT_EQ(scene.plays("reload"), 2);
    h.advance(0.71);
    EXPECT_EQ(scene.ammoText(), "12/12");

    // A re-arm pending from a shot arms the weapon before the reload completes.
    fire.btnDownShot();
    fire.btnReload();
    // The shot's re-arm fires 0.1 s after it and arms the weapon although the reload is still
    // pending. The count goes from 11 to 9 with the two shots that follow, and 0.83 s after the
    // reload began it is 12: completion sets the full magazine and does not add a fixed amount.
    h.advance(0.11);
    EXPECT_TRUE(fire.isCanShot);
    shoot();
    shoot();
    EXPECT_EQ(scene.ammoText(), "9/12");
    h.advance(0.5);
    EXPECT_EQ(scene.ammoText(), "12/12");
}

TEST_F(FireModeTest, TheRevolverThrowsItsCasingsAtReload) {
    scene.enter(kRevolver);
    for (int i = 0; i < 4; ++i) {
        shoot();
    }
    EXPECT_EQ(scene.casings(kRevolver, 0), 0) << "none per shot";
    // The number thrown is the magazine size less what is left: 6 - 2 = 4.
    fire.btnReload();
    EXPECT_EQ(scene.casings(kRevolver, 0), 4);

    // Letting the first four casings expire brings the count to zero, so the six below come from
    // the automatic reload alone.
    h.advance(2.6);
    EXPECT_EQ(scene.casings(kRevolver, 0), 0) << "casings live 2.5 s";
    for (int i = 0; i < 6; ++i) {
        shoot();
    }
    EXPECT_EQ(scene.casings(kRevolver, 0), 6) << "the automatic reload after the sixth shot";
}

TEST_F(FireModeTest, ItemThreeFiresBothMuzzlesFromTheHipAndOneAimed) {
    scene.enter(kDouble);
    Weapon& weapon = scene.weapon(kDouble);
    // From the hip one press costs two cartridges and pays two coins, one for each muzzle, and
    // each ejection point throws one casing.
    fire.btnDownShot();
    EXPECT_EQ(scene.ammoText(), "6/8");
    EXPECT_EQ(scene.coins(), 2);
    EXPECT_EQ(scene.casings(kDouble, 0), 1);
    EXPECT_EQ(scene.casings(kDouble, 1), 1);
    EXPECT_TRUE(weapon.particle->isPlaying());
    EXPECT_TRUE(weapon.particleAim->isPlaying());

    h.advance(0.11);
    // Setting the mode directly skips the aim button. Aimed, only the second muzzle fires: one
    // cartridge, one coin, and a casing from point 1 while point 0 stays at one.
    fire.isAimMode.set(true);
    fire.btnDownShot();
    EXPECT_EQ(scene.ammoText(), "5/8");
    EXPECT_EQ(scene.coins(), 3);
    EXPECT_EQ(scene.casings(kDouble, 0), 1);
    EXPECT_EQ(scene.casings(kDouble, 1), 2);
}

// The double shot with a single cartridge left fires the first muzzle only, so the count never
// goes below 0 and the empty magazine reloads once.
TEST_F(FireModeTest, ItemThreeWithOneCartridgeLeftFiresASingleShot) {
    scene.enter(kDouble);
    for (int i = 0; i < 3; ++i) {
        shoot();
    }
    fire.btnReload();
    h.advance(0.71);
    // Hip shots take cartridges in pairs (8, 6, 4, 2), so a count of one has to be set by hand.
    // The baselines are read after it to leave out the earlier shots and the manual reload.
    fire.ammoCurrent.set(1);
    const int coins = scene.coins();
    const int casings = scene.casings(kDouble, 0) + scene.casings(kDouble, 1);
    const int reloads = scene.plays("reload");

    fire.btnDownShot();
    EXPECT_EQ(scene.ammoText(), "0/8");
    EXPECT_EQ(scene.coins(), coins + 1);
    EXPECT_EQ(scene.casings(kDouble, 0) + scene.casings(kDouble, 1), casings + 1);
    EXPECT_EQ(scene.plays("reload"), reloads + 1);
    h.advance(0.71);
    EXPECT_EQ(scene.ammoText(), "8/8");
}

TEST_F(FireModeTest, VibrationOffSilencesShotsImpactsAndExplosionsAndShowsItsIcon) {
    Preferences::vibrationEnabled(h.engine()).set(false);
    scene.enter(kLauncher);
    EXPECT_EQ(fire.vibroImage->sprite, fire.vibroSprite[0]);
    fire.btnDownShot();
    // 2.4 s reaches past the launcher's impact at 2.3 s, and the 0.3 s after the grenade throw
    // covers its explosion. All three sources of vibration have thus had their turn before the
    // list is checked.
    h.advance(2.4);
    scene.leave();
    scene.enter(kGrenades);
    fire.btnDownShot();
    fire.btnUpShot();
    h.advance(0.3);
    EXPECT_TRUE(scene.vibrations().empty());

    Preferences::vibrationEnabled(h.engine()).set(true);
    // No frame runs between the change and this check, so the icon has to follow the preference
    // immediately.
    EXPECT_EQ(fire.vibroImage->sprite, fire.vibroSprite[1]);
}

// A stored count at the 32-bit top once wrapped to -2147483648 with the next shot.
TEST_F(FireModeTest, ShotsAtTheTopOfTheCoinCountKeepItThere) {
    constexpr int kMost = std::numeric_limits<std::int32_t>::max();
    // A launcher shot pays five coins. Starting three below the maximum, the plain sum would be
    // two above it, so the total has to stop at the limit.
    scene.run.game->COIN.set(kMost - 3);
    scene.enter(kLauncher);
    fire.btnDownShot();
    EXPECT_EQ(scene.coins(), kMost);
}

TEST_F(FireModeTest, TheLauncherAddsFiveCoinsAndItsImpactFollows2300MsLater) {
    scene.enter(kLauncher);
    Weapon& weapon = scene.weapon(kLauncher);
    fire.btnDownShot();
    EXPECT_EQ(scene.coins(), 5);
    EXPECT_EQ(scene.vibrations(), std::vector<int>{75});
    // Brackets the 2.3 s delay: nothing at 2.25 s, the impact at 2.31 s. The launcher has long
    // finished its reload by then, which is why the next press can fire.
    h.advance(2.25);
    EXPECT_FALSE(weapon.particleGran->object().activeSelf());
    h.advance(0.06);
    EXPECT_TRUE(weapon.particleGran->object().activeSelf());
    EXPECT_TRUE(weapon.particleGran->isPlaying());
    EXPECT_EQ(scene.vibrations(), (std::vector<int>{75, 100}));

    fire.btnDownShot();
    EXPECT_FALSE(weapon.particleGran->object().activeSelf()) << "a new shot hides the last impact";
}

TEST_F(FireModeTest, AHandGrenadeIsHeldThrownAndExplodes) {
    scene.enter(kGrenades);
    Weapon& weapon = scene.weapon(kGrenades);
    const glm::vec3 start = weapon.startParticle;
    // For grenades the press only holds: it shows the Fire pose and pays nothing. The release does
    // the throwing, switches to the Aim pose and pays two coins.
    fire.btnDownShot();
    EXPECT_TRUE(scene.pose(kGrenades, "Fire").activeSelf());
    EXPECT_FALSE(scene.pose(kGrenades, "Idle").activeSelf());
    EXPECT_EQ(scene.coins(), 0);

    fire.btnUpShot();
    EXPECT_TRUE(scene.pose(kGrenades, "Aim").activeSelf());
    EXPECT_FALSE(scene.pose(kGrenades, "Fire").activeSelf());
    EXPECT_EQ(scene.plays("7shot0"), 1);
    EXPECT_EQ(scene.coins(), 2);
    EXPECT_TRUE(scene.vibrations().empty()) << "no vibration at the throw";
    EXPECT_FALSE(weapon.particle->object().activeSelf());
    EXPECT_EQ(scene.casings(kGrenades, 0), 0);

    // The explosion must come between 0.17 and 0.20 s after the release. It brings the sound, the
    // longer vibration and the return to Idle together.
    h.advance(0.17);
    EXPECT_EQ(scene.plays("7shot1"), 0);
    h.advance(0.03);
    EXPECT_TRUE(scene.pose(kGrenades, "Idle").activeSelf());
    EXPECT_FALSE(scene.pose(kGrenades, "Aim").activeSelf());
    EXPECT_TRUE(weapon.particle->object().activeSelf());
    EXPECT_TRUE(weapon.particle->isPlaying());
    EXPECT_EQ(scene.plays("7shot1"), 1);
    EXPECT_EQ(scene.vibrations(), std::vector<int>{175});
    const glm::vec3 first = weapon.particle->transform().localPosition();
    // Each explosion is offset at random from the start position, by up to 500 sideways and 200
    // vertically; z is left alone.
    EXPECT_LE(std::abs(first.x - start.x), 500.0f);
    EXPECT_LE(std::abs(first.y - start.y), 200.0f);

    // A release while armed throws without an earlier press; its explosion is placed around the
    // recorded start again, not around the last explosion.
    fire.btnUpShot();
    EXPECT_EQ(scene.coins(), 4);
    // The seed is set after the release because the position is drawn when the grenade explodes,
    // not when it is thrown. The draws are x first, then y.
    h.engine().random().seed(3);
    h.advance(0.21);
    EXPECT_EQ(scene.plays("7shot1"), 2);
    engine::Random draws(3);
    const float u = draws.floatRange(-500.0f, 500.0f);
    const float v = draws.floatRange(-200.0f, 200.0f);
    EXPECT_EQ(weapon.particle->transform().localPosition(), start + glm::vec3(u, v, 0.0f));
}

TEST_F(FireModeTest, AutomaticFireRunsWhileHeldAndThroughAReload) {
    scene.enter(kRifle);
    fire.btnDownShot();
    EXPECT_EQ(scene.ammoText(), "29/30") << "the first shot at once";
    h.advance(0.5);
    // One shot at once and five more at 0.1 s intervals: 30 - 1 - 5 = 24.
    EXPECT_EQ(scene.ammoText(), "24/30");

    // Two cartridges last for the next 0.2 s, after which the automatic reload begins. The 0.6 s
    // check falls inside it and the further 0.2 s passes its end, with the control held throughout
    // and no new press.
    fire.ammoCurrent.set(2);
    h.advance(0.2);
    EXPECT_EQ(scene.ammoText(), "0/30");
    h.advance(0.6);
    EXPECT_EQ(scene.ammoText(), "0/30") << "nothing during the reload";
    h.advance(0.2);
    EXPECT_LT(fire.ammoCurrent.value(), 30) << "firing goes on with the full magazine";

    fire.btnUpShot();
    const int left = fire.ammoCurrent.value();
    h.advance(0.5);
    EXPECT_EQ(fire.ammoCurrent.value(), left);
}

TEST_F(FireModeTest, LeavingDuringAReloadDropsItsCompletion) {
    scene.enter(kPistol);
    shoot();
    fire.btnReload();
    scene.leave();
    // One second is more than the 0.7 s reload, so a completion that survived the leave would have
    // raised the count from 11 to 12. Entering again fills the magazine separately.
    h.advance(1.0);
    EXPECT_EQ(fire.ammoCurrent.value(), 11);
    scene.enter(kPistol);
    EXPECT_EQ(scene.ammoText(), "12/12");
}

TEST_F(FireModeTest, EnteringWithACountOfZeroFirstReloadsTheNewWeapon) {
    scene.enter(kPistol);
    fire.ammoCurrent.set(3);
    scene.leave();
    fire.ammoCurrent.set(0);
    const int reloads = scene.plays("reload");
    scene.enter(kRevolver);
    EXPECT_EQ(scene.plays("reload"), reloads + 1);
    // The reload works on the new weapon with the old count of zero, so the revolver throws 6 - 0
    // = 6 casings though it has not fired.
    EXPECT_EQ(scene.casings(kRevolver, 0), 6);
    EXPECT_EQ(scene.ammoText(), "6/6");
}

TEST_F(FireModeTest, AnAutomaticStreamOutlivesADisableUntilItFindsTheTriggerReleased) {
    scene.enter(kRifle);
    fire.btnDownShot();
    // No release comes before the leave, so the trigger still counts as pressed on the next visit.
    // The count then drops without a new press, until btnUpShot ends the stream.
    scene.leave();
    h.advance(0.3);
    scene.enter(kRifle);
    EXPECT_EQ(scene.ammoText(), "30/30");
    h.advance(0.2);
    EXPECT_LT(fire.ammoCurrent.value(), 30) << "the stream of the last visit fires on";

    fire.btnUpShot();
    const int left = fire.ammoCurrent.value();
    h.advance(0.3);
    EXPECT_EQ(fire.ammoCurrent.value(), left);
}

TEST_F(FireModeTest, TheSetUpTakesUpTheChosenWeapon) {
    scene.enter(kPistol);
    EXPECT_EQ(fire.weaponNum, kPistol);
    EXPECT_EQ(fire.weapon.get(), &scene.weapon(kPistol));
    EXPECT_TRUE(fire.aimImage->object().activeSelf());
    EXPECT_TRUE(fire.laserImage->object().activeSelf());
    EXPECT_TRUE(scene.run.camera->object().activeSelf());
    scene.leave();
    EXPECT_FALSE(scene.run.camera->object().activeSelf());

    scene.enter(kRevolver);
    EXPECT_EQ(fire.weapon.get(), &scene.weapon(kRevolver));
    // The aim and laser buttons follow what the chosen weapon supports: shown for the pistol,
    // hidden for the revolver.
    EXPECT_FALSE(fire.aimImage->object().activeSelf());
    EXPECT_FALSE(fire.laserImage->object().activeSelf());
    EXPECT_EQ(scene.ammoText(), "6/6");
}

TEST(FireModeFields, SceneDataSetsEveryFieldAndControlsCallTheOperations) {
    test::EngineHarness h;
    auto& registry = h.engine().runState<engine::FieldRegistry>();
    registerAppComponentTypes(registry);
    FireMode& fire = h.add<FireMode>("Fire");
    // These strings are the names scene data uses, so they must match the registered spelling
    // exactly, chrosshairObj included. A renamed field that is not carried over here fails with
    // its name in the message.
    const char* fields[] = {
        "game",       "ammoText",      "aimImage",      "viewImage",    "laserImage",
        "vibroImage", "ammoReloadPad", "chrosshairObj", "bulletPrefab", "aimSprite",
        "viewSprite", "laserSprite",   "vibroSprite",   "greenColor",   "greenMat",
        "weaponNum",  "weapon",        "ammoCurrent",   "isCanShot",    "isPressedScreenBtn",
        "isAimMode",  "isLaserMode",   "isGreen",
    };
    for (const char* field : fields) {
        EXPECT_TRUE(registry.readField(fire, field)) << field;
    }
    const engine::ComponentType* type = registry.find("FireMode");
    ASSERT_NE(type, nullptr);
    for (const char* operation : {"btnDownShot", "btnUpShot", "btnReload", "btnAim", "btnLaser",
                                  "btnGreen", "StopParticle"}) {
        EXPECT_NE(type->findOperation(operation), nullptr) << operation;
    }
}

// Every control of the fire controller in the frame after the game screen shows, before its set-up
// has taken up the weapon: a press used to dereference the empty weapon and abort the program,
// and on a second visit it would fire the weapon of the first.
TEST_F(FireModeTest, ControlsBeforeTheSetUpDoNothing) {
    const struct {
        const char* name;
        void (FireMode::*control)();
    } controls[] = {
        {"btnDownShot", &FireMode::btnDownShot},
        {"btnUpShot", &FireMode::btnUpShot},
        {"Shot", &FireMode::Shot},
        {"btnReload", &FireMode::btnReload},
        {"btnAim", &FireMode::btnAim},
        {"btnLaser", &FireMode::btnLaser},
        {"btnGreen", &FireMode::btnGreen},
    };
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "first visit" : "second visit");
        const int item = visit == 0 ? kPistol : kGrenades;
        // The screen is opened by hand because scene.enter returns with the weapon already taken
        // up. No frame may run between showing the screen and pressing the controls.
        scene.run.ui->chooseItem = item;
        for (int i = 0; i < static_cast<int>(scene.weapons.size()); ++i) {
            scene.weapon(i).object().setActive(i == item);
        }
        scene.fireScreen->setActive(true);
        for (const auto& c : controls) {
            SCOPED_TRACE(c.name);
            (fire.*c.control)();
        }
        // The single coin on the second visit comes from the pistol shot that ended the first; the
        // early presses must add none.
        EXPECT_EQ(scene.coins(), visit == 0 ? 0 : 1);
        EXPECT_EQ(scene.plays("reload"), 0);
        EXPECT_FALSE(fire.isAimMode.value());
        EXPECT_FALSE(fire.isGreen.value());

        // One short advance lets the set-up run. The shot after it checks that the ignored presses
        // have not left the controller stuck, and supplies the coin expected on the next visit.
        h.advance(0.02);
        EXPECT_EQ(fire.weaponNum, item);
        EXPECT_EQ(scene.ammoText(), visit == 0 ? "12/12" : "3/3");
        shoot();
        scene.leave();
    }
}

}  // namespace
}  // namespace zarvolt::app
