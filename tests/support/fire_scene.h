#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/weapons/fire_mode.h"
#include "app/weapons/weapon.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/ui/raw_image.h"
#include "platform/fake/fake_preference_store.h"
#include "tests/support/main_scene_run.h"

namespace zarvolt::test {

// One weapon of the fire scene, at its item index.
struct GunDescription {
    app::Weapon::Type type;
    int ammo;
    bool isAim = false;
    bool isLaser = false;
};

// The main scene's start-up objects (MainSceneRun) with the game screen's fire controller, and the
// weapon of each item described and wired as scene data would:
//   0 pistol of 12 with aim and laser   1 revolver of 6       2 automatic rifle of 30 with aim
//   3 shotgun of 8 with aim (the double shot)                 4 sniper rifle of 5 with aim
//   5 grenade launcher of 1             6 knife of 1          7 hand grenades of 3
// Each weapon object has the poses "Idle", "Fire" and "Aim" (each with an image), two laser
// beams when it has a laser, shot sounds whose clips are named "<item>shot0", "<item>shot1"
// (hand grenades: the throw and the explosion), a muzzle "Muzzle" and "MuzzleAim", for the
// launcher an impact "Impact", and the ejection points "Point0" and "Point1". The casing is the
// app's template. The game screen is hidden until enter().
class FireScene {
public:
    static const std::vector<GunDescription>& guns();

    explicit FireScene(const MainSceneOptions& options = {.openItems = std::vector<bool>(8, true)});

    // Chooses the item, shows its weapon and the game screen, and waits out the set-up.
    void enter(int item);
    void leave();

    EngineHarness& h() { return run.h; }
    app::Weapon& weapon(int item) { return *weapons[static_cast<std::size_t>(item)]; }
    std::string ammoText() const;
    int coins() const;
    const std::vector<int>& vibrations() { return h().haptics().vibrations(); }
    // How often a voice of the clip so named has started.
    int plays(const std::string& clip);
    // Casings living under an ejection point of the item's weapon.
    int casings(int item, int point);
    engine::Object& pose(int item, const char* name);

private:
    void buildFireScreen();
    void describe(app::Weapon& weapon, int item, const GunDescription& gun);

    platform::FakePreferenceStore m_store;

public:
    MainSceneRun run;
    app::FireMode* fire = nullptr;
    engine::Object* fireScreen = nullptr;
    engine::RawImage* cameraImage = nullptr;
    std::vector<app::Weapon*> weapons;
    std::shared_ptr<engine::Material> greenMat;
    engine::Object* crosshair = nullptr;
};

}  // namespace zarvolt::test
