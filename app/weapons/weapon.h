#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/data/enum_names.h"
#include "engine/particles/particle_system.h"

namespace zarvolt::app {

// What one weapon item is: its kind, magazine, rate of fire, sight modes, poses, sounds, effects
// and casing ejection points. Data only; the fire controller reads it. The image components on
// the direct children of its object are the ones night vision tints.
class Weapon : public engine::Component {
public:
    // `auto` is a keyword here, so that kind is `auto_` in code and "auto" in scene data.
    enum class Type : std::int32_t {
        pistol = 0,
        revolver = 1,
        auto_ = 2,
        shotgun = 3,
        snip = 4,
        gran = 5,
        knife = 6,
        grenades = 7,
    };

    Type type = Type::pistol;
    // The cartridge count after every reload and when the weapon is taken up.
    std::int32_t ammo = 0;
    // Seconds from a shot to the weapon being armed again; the period of automatic fire.
    float timeShot = 0.1f;
    bool isLaser = false;
    bool isAim = false;
    // Per-axis bounds of a casing's impulse: x along the ejection point's right axis, y along its
    // up axis, z along its forward axis.
    glm::vec3 bulletUpOtV3{0.0f};
    glm::vec3 bulletUpDoV3{0.0f};
    // [0] idle, [1] firing (grenades: held), [2] aimed (grenades: thrown).
    std::vector<engine::Ref<engine::Object>> stateObjList;
    // The laser beam: [0] in the idle pose, [1] in the firing pose.
    std::vector<engine::Ref<engine::Object>> laserObjList;
    // One is picked at random per shot; grenades: [0] the throw, [1] the explosion.
    std::vector<engine::Ref<engine::AudioSource>> shotSndList;
    // The muzzle effect from the hip; grenades: the explosion.
    engine::Ref<engine::ParticleSystem> particle;
    // The aimed muzzle effect, and the second muzzle of the double shot.
    engine::Ref<engine::ParticleSystem> particleAim;
    // The grenade launcher's delayed impact; empty on other weapons.
    engine::Ref<engine::ParticleSystem> particleGran;
    // Casing ejection points: [0] from the hip, [1] aimed and the double shot's second casing.
    std::vector<engine::Ref<engine::Object>> bulletPoint;
    // The local position of `particle`, recorded once before the weapon's first active frame;
    // hand-grenade explosions are placed around it.
    glm::vec3 startParticle{0.0f};

protected:
    void onStart() override;
};

constexpr std::array<engine::EnumName<Weapon::Type>, 8> enumNames(Weapon::Type) {
    using T = Weapon::Type;
    return {{{"pistol", T::pistol},
             {"revolver", T::revolver},
             {"auto", T::auto_},
             {"shotgun", T::shotgun},
             {"snip", T::snip},
             {"gran", T::gran},
             {"knife", T::knife},
             {"grenades", T::grenades}}};
}

void declareFields(engine::ComponentFields<Weapon>& fields);

}  // namespace zarvolt::app
