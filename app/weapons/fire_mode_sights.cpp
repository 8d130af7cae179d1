// The sight modes of the fire controller, the casings it throws and the particle stop a control
// may call.
#include <string_view>

#include "app/audio/v_sound.h"
#include "app/camera/device_camera_manager.h"
#include "app/core/game.h"
#include "app/weapons/fire_mode.h"
#include "app/weapons/weapon.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/data/instantiate.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite_renderer.h"

namespace zarvolt::app {

namespace {

using Type = Weapon::Type;

constexpr float kAimZoom = 1.5f;
constexpr double kZoomDuration = 0.3;
constexpr float kCasingTorque = 5.0f;
constexpr double kCasingLifetime = 2.5;

// Index 0 of a sprite pair is the off look and 1 the on look. An image that is not set is skipped,
// so a screen may leave out one of the buttons.
void showSprite(const engine::Ref<engine::Image>& image,
                const std::array<std::shared_ptr<engine::Sprite>, 2>& sprites, bool on) {
    if (image) {
        image->sprite = sprites[on ? 1 : 0];
    }
}

// Flips the mode, then plays the sound of its new state.
void flip(engine::Engine& engine, engine::ReactiveValue<bool>& mode, std::string_view onSound,
          std::string_view offSound) {
    mode.set(!mode.value());
    VSound::Play(engine, mode.value() ? onSound : offSound);
}

// Names the casing child that bulletUp switches on. Kinds outside the three groups get an empty
// name, which variantFor turns into null, so no variant is shown for them.
std::string_view variantName(Type type) {
    switch (type) {
        case Type::pistol:
        case Type::revolver:
            return "h";
        case Type::auto_:
        case Type::snip:
            return "r";
        case Type::shotgun:
            return "s";
        default:
            return {};
    }
}

}  // namespace

// Only the value and the sound are handled here; the sprite, poses, crosshair and zoom belong to
// onAim. The set-up check comes first because that work reads the weapon.
void FireMode::btnAim() {
    if (!isSetUp()) {
        return;
    }
    flip(engine(), isAimMode, "aim_on", "aim_off");
}

void FireMode::btnLaser() {
    if (!isSetUp()) {
        return;
    }
    flip(engine(), isLaserMode, "laser_on", "laser_off");
}

void FireMode::btnGreen() {
    if (!isSetUp()) {
        return;
    }
    flip(engine(), isGreen, "nvg_on", "nvg_off");
}

void FireMode::onAim(bool b) {
    showSprite(aimImage, aimSprite, b);
    // The firing pose is hidden in both cases, so a change of mode in the middle of a shot leaves
    // just the idle or the aimed pose showing, not two at once.
    showAt(weapon->stateObjList, 0, !b);
    showAt(weapon->stateObjList, 1, false);
    showAt(weapon->stateObjList, 2, b);
    if (chrosshairObj) {
        chrosshairObj->setActive(!b);
    }
    zoomCamera(b ? kAimZoom : 1.0f);
    // The beam of the idle pose goes away with that pose and comes back on leaving the aim. With
    // the laser off there is nothing to change.
    if (isLaserMode.value()) {
        showAt(weapon->laserObjList, 0, !b);
    }
}

void FireMode::onLaser(bool b) {
    showSprite(laserImage, laserSprite, b);
    // When aimed, the idle beam is left as it is: a laser switched on during the aim first shows
    // its beam when onAim(false) runs.
    if (!isAimMode.value()) {
        showAt(weapon->laserObjList, 0, b);
    }
    showAt(weapon->laserObjList, 1, false);
}

void FireMode::onGreen(bool b) {
    showSprite(viewImage, viewSprite, b);
    SetGreenView(b);
}

void FireMode::showVibration(bool enabled) {
    showSprite(vibroImage, vibroSprite, enabled);
}

void FireMode::zoomCamera(float scale) {
    if (game && game->webCam && game->webCam->rawImage) {
        engine::scaleUniform(game->webCam->rawImage->object(), scale, kZoomDuration);
    }
}

// Gives the camera picture and the weapon's images the same material; switching off hands out null
// in place of greenMat. The weapon is read unchecked, so it must be set before a call.
void FireMode::SetGreenView(bool b) {
    const std::shared_ptr<engine::Material> material = b ? greenMat : nullptr;
    if (game && game->webCam && game->webCam->rawImage) {
        game->webCam->rawImage->material = material;
    }
    const engine::Object& weaponObject = weapon->object();
    // Only direct children are visited, so an image nested deeper keeps its own material.
    for (std::size_t i = 0; i < weaponObject.childCount(); ++i) {
        if (auto* image = weaponObject.child(i).getComponent<engine::Image>()) {
            image->material = material;
        }
    }
}

engine::Object* FireMode::variantFor(engine::Object& casing) const {
    const std::string_view name = variantName(weapon->type);
    return name.empty() ? nullptr : casing.findChild(name);
}

// Makes a casing at the ejection point, shows the variant for the weapon's kind, then gives it a
// random push and spin.
void FireMode::bulletUp(engine::Object& trans, bool isInvert) {
    engine::Object* casing = engine::instantiate(engine(), bulletPrefab, nullptr);
    if (!casing) {
        return;
    }
    // The parent is set before the placement: the scale is local and so relative to the new
    // parent, and the position and rotation then copy those of the ejection point.
    casing->setParent(&trans, true);
    engine::Transform& placement = casing->transform();
    placement.setLocalScale(glm::vec3(1.0f));
    placement.setPosition(trans.transform().position());
    placement.setRotation(trans.transform().rotation());
    auto* body = casing->getComponent<engine::RigidBody>();

    engine::Object* variant = variantFor(*casing);
    if (variant) {
        variant->setActive(true);
        if (isGreen.value()) {
            if (auto* renderer = variant->getComponent<engine::SpriteRenderer>()) {
                renderer->material.material().setColor(engine::Material::kColorProperty,
                                                       greenColor);
            }
        }
    }

    // The draws run y, x, z and then the three spins. Keep this order, since another one would
    // give different casings for the same seed.
    engine::Random& draw = random();
    const glm::vec3& lower = weapon->bulletUpOtV3;
    const glm::vec3& upper = weapon->bulletUpDoV3;
    const float a = draw.floatRange(lower.y, upper.y);
    const float b = draw.floatRange(lower.x, upper.x);
    const float c = draw.floatRange(lower.z, upper.z);
    // Only the sideways part is mirrored: with x drawn as 1.5, an inverted casing gets -1.5 along
    // the right axis, while its up and forward parts stay the same.
    const float s = isInvert ? -1.0f : 1.0f;
    const glm::vec3 impulse =
        placement.up() * a + placement.right() * (b * s) + placement.forward() * c;
    const float p = draw.floatRange(-kCasingTorque, kCasingTorque);
    const float q = draw.floatRange(-kCasingTorque, kCasingTorque);
    const float r = draw.floatRange(-kCasingTorque, kCasingTorque);
    const glm::vec3 torque = glm::vec3(0.0f, 1.0f, 0.0f) * p + glm::vec3(0.0f, 0.0f, -1.0f) * q +
                             glm::vec3(1.0f, 0.0f, 0.0f) * r;
    // All six numbers are drawn before this check, so a casing without a body uses up as many
    // draws as one with it.
    if (body) {
        body->addImpulse(impulse);
        body->addTorqueImpulse(torque);
    }
    // The timed removal keeps casings from piling up during automatic fire.
    engine().destroy(*casing, kCasingLifetime);
}

void FireMode::StopParticle(engine::Ref<engine::Object> path) {
    if (!path) {
        return;
    }
    for (engine::ParticleSystem* particle :
         path->getComponentsInChildren<engine::ParticleSystem>()) {
        if (particle->isActiveAndEnabled()) {
            particle->stop();
        }
    }
}

}  // namespace zarvolt::app
