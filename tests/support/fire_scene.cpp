/*
 * Builds the firing screen on top of the main scene, so tests can enter it with a chosen gun and
 * count what firing leaves behind. The constructor wires a FireMode to new texts, images and
 * sprites, then fills the game's existing weapons from the guns() table. After that, enter() picks
 * a gun and shows the screen, and the readers look up ammo text, coins, played clips, casings and
 * poses. The item number ties it together: it is the index into the table, the game's weapon list
 * and the weapons kept here.
 */
#include "tests/support/fire_scene.h"

#include "app/core/game.h"
#include "app/ui/ui.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zarvolt::test {

namespace {

using Type = app::Weapon::Type;

std::shared_ptr<engine::Sprite> namedSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// Index 0 is the off icon and index 1 the on icon: "aim" gives aim_off and aim_on.
std::array<std::shared_ptr<engine::Sprite>, 2> iconPair(const std::string& name) {
    return {namedSprite(name + "_off"), namedSprite(name + "_on")};
}

engine::AudioSource& soundOn(engine::Object& object, const std::string& clip) {
    auto& source = object.addComponent<engine::AudioSource>();
    // Nothing sounds by itself, so a voice with this clip means that some code played it. The clip
    // lasts 400 / 8000 = 0.05 s.
    source.playOnAwake = false;
    source.setClip(std::make_shared<engine::AudioClip>(
        clip, platform::PcmSound{8000, 1, std::vector<float>(400, 0.1f)}));
    return source;
}

engine::ParticleSystem& particleOn(engine::Object& parent, const std::string& name) {
    auto& particle = parent.createChild(name).addComponent<engine::ParticleSystem>();
    particle.playOnAwake = false;
    particle.burstCount = 3;
    // With a rate of zero, particles come only from the burst of three.
    particle.rateOverTime = 0.0f;
    particle.duration = 0.1f;
    return particle;
}

}  // namespace

const std::vector<GunDescription>& FireScene::guns() {
    // Row order matters: row 3, the shotgun, describes weaponList[3] and is item 3 for enter(),
    // casings() and pose().
    static const std::vector<GunDescription> table{
        {Type::pistol, 12, true, true},
        {Type::revolver, 6},
        {Type::auto_, 30, true},
        {Type::shotgun, 8, true},
        {Type::snip, 5, true},
        {Type::gran, 1},
        {Type::knife, 1},
        {Type::grenades, 3},
    };
    return table;
}

FireScene::FireScene(const MainSceneOptions& options) : run(m_store, options) {
    buildFireScreen();
}

void FireScene::buildFireScreen() {
    engine::Object& gameScreen = run.ui->gameCanvasGroup->object();
    engine::Object& cameraImageObject = gameScreen.createChild("CameraImage");
    cameraImage = &cameraImageObject.addComponent<engine::RawImage>();
    run.camera->rawImage = *cameraImage;

    fireScreen = &gameScreen;
    fire = &gameScreen.createChild("Fire").addComponent<app::FireMode>();
    fire->game = *run.game;
    fire->ammoText = fireScreen->createChild("Ammo").addComponent<engine::Text>();
    fire->aimImage = fireScreen->createChild("Aim").addComponent<engine::Image>();
    fire->viewImage = fireScreen->createChild("View").addComponent<engine::Image>();
    fire->laserImage = fireScreen->createChild("Laser").addComponent<engine::Image>();
    fire->vibroImage = fireScreen->createChild("Vibro").addComponent<engine::Image>();
    fire->ammoReloadPad = fireScreen->createChild("Reload");
    crosshair = &fireScreen->createChild("Crosshair");
    fire->chrosshairObj = *crosshair;
    fire->bulletPrefab = h().engine().runState<engine::Templates>().load("casing");
    fire->aimSprite = iconPair("aim");
    fire->viewSprite = iconPair("view");
    fire->laserSprite = iconPair("laser");
    fire->vibroSprite = iconPair("vibro");
    fire->greenColor = {0.0f, 1.0f, 0.0f, 1.0f};
    // The scene keeps its own pointer to the material, so a test can compare it with what is on
    // screen.
    greenMat = std::make_shared<engine::Material>("Green", engine::MaterialEffect::NightVision);
    fire->greenMat = greenMat;

    // The game's weapon list must already hold at least as many weapons as the table has rows,
    // since it is indexed without a check.
    for (std::size_t item = 0; item < guns().size(); ++item) {
        app::Weapon& weapon = *run.game->weaponList[item];
        describe(weapon, static_cast<int>(item), guns()[item]);
        weapons.push_back(&weapon);
    }
    run.ui->reloadSnd->setClip(std::make_shared<engine::AudioClip>(
        "reload", platform::PcmSound{8000, 1, std::vector<float>(400, 0.1f)}));
}

void FireScene::describe(app::Weapon& weapon, int item, const GunDescription& gun) {
    engine::Object& object = weapon.object();
    weapon.type = gun.type;
    weapon.ammo = gun.ammo;
    weapon.isAim = gun.isAim;
    weapon.isLaser = gun.isLaser;
    weapon.bulletUpOtV3 = {1.0f, 2.0f, 3.0f};
    weapon.bulletUpDoV3 = {1.0f, 2.0f, 3.0f};
    for (const char* name : {"Idle", "Fire", "Aim"}) {
        engine::Object& pose = object.createChild(name);
        pose.addComponent<engine::Image>();
        // The list is empty only on the first pass, so Idle starts active while Fire and Aim start
        // hidden. Their places in the list are 0, 1 and 2.
        pose.setActive(weapon.stateObjList.empty());
        weapon.stateObjList.emplace_back(pose);
    }
    // The beams hang under the Idle and Fire poses, so the poses must be made first; Aim gets
    // none.
    if (gun.isLaser) {
        weapon.laserObjList = {weapon.stateObjList[0]->createChild("Beam"),
                               weapon.stateObjList[1]->createChild("Beam")};
    }
    // The item number goes into the clip name, so item 3 has "3shot0" and "3shot1", and plays()
    // can tell the guns apart.
    const std::string prefix = std::to_string(item);
    for (const char* name : {"shot0", "shot1"}) {
        weapon.shotSndList.emplace_back(soundOn(object.createChild(name), prefix + name));
    }
    weapon.particle = particleOn(object, "Muzzle");
    weapon.particleAim = particleOn(object, "MuzzleAim");
    if (gun.type == Type::gran) {
        weapon.particleGran = particleOn(object, "Impact");
    }
    for (const char* name : {"Point0", "Point1"}) {
        weapon.bulletPoint.emplace_back(object.createChild(name));
    }
}

void FireScene::enter(int item) {
    // The choice and the active weapon are set before the screen is shown, so code that runs on
    // its activation already finds them. An item outside the list leaves every weapon inactive.
    run.ui->chooseItem = item;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        weapons[i]->object().setActive(static_cast<int>(i) == item);
    }
    fireScreen->setActive(true);
    // At 1/60 s a frame, 0.02 s is 1.2 frames, which advance() rounds up to two.
    h().advance(0.02);
}

void FireScene::leave() {
    fireScreen->setActive(false);
}

std::string FireScene::ammoText() const {
    return fire->ammoText->text;
}

int FireScene::coins() const {
    return run.game->COIN.value();
}

int FireScene::plays(const std::string& clip) {
    const platform::FakeAudioOutput& audio = h().audio();
    int count = 0;
    for (const auto& [id, voice] : audio.voices()) {
        // A voice knows its clip only by id, so the name comes from the clip table; a voice whose
        // clip is not there is not counted.
        const auto found = audio.clips().find(voice.clip);
        count += found != audio.clips().end() && found->second.name == clip ? 1 : 0;
    }
    return count;
}

int FireScene::casings(int item, int point) {
    // The points are created without children, so this counts what was put under one since then.
    // The point must be 0 or 1.
    return static_cast<int>(
        weapon(item).bulletPoint[static_cast<std::size_t>(point)]->childCount());
}

engine::Object& FireScene::pose(int item, const char* name) {
    // The result is dereferenced unchecked, so the name must be that of an existing child, such as
    // "Idle", "Fire" or "Aim".
    return *weapon(item).object().findChild(name);
}

}  // namespace zarvolt::test
