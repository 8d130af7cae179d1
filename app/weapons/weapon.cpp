/*
 * Ties the weapon's members to their names in scene data and records where its particle effect
 * rests.
 */
#include "app/weapons/weapon.h"

#include "engine/data/field_declarations.h"

namespace zarvolt::app {

void Weapon::onStart() {
    // A weapon without a particle keeps startParticle at zero.
    if (particle) {
        startParticle = particle->transform().localPosition();
    }
}

// The names are those the scene data uses, so renaming one cuts it off from existing data.
// startParticle is left out because onStart works it out.
void declareFields(engine::ComponentFields<Weapon>& fields) {
    fields.field("type", &Weapon::type)
        .field("ammo", &Weapon::ammo)
        .field("timeShot", &Weapon::timeShot)
        .field("isLaser", &Weapon::isLaser)
        .field("isAim", &Weapon::isAim)
        .field("bulletUpOtV3", &Weapon::bulletUpOtV3)
        .field("bulletUpDoV3", &Weapon::bulletUpDoV3)
        .field("stateObjList", &Weapon::stateObjList)
        .field("laserObjList", &Weapon::laserObjList)
        .field("shotSndList", &Weapon::shotSndList)
        .field("particle", &Weapon::particle)
        .field("particleAim", &Weapon::particleAim)
        .field("particleGran", &Weapon::particleGran)
        .field("bulletPoint", &Weapon::bulletPoint);
}

}  // namespace zarvolt::app
