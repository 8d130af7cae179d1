/*
 * Binds text names to the members of ParticleSystem in one chain of calls on the ComponentFields
 * object passed in. Settings go in as fields through pointers to data members, and actions go in
 * as operations through pointers to member functions.
 */
#include "engine/data/field_declarations.h"
#include "engine/particles/particle_system.h"

namespace zarvolt::engine {

void declareFields(ComponentFields<ParticleSystem>& fields) {
    // The compiler does not check a string against its member pointer, so a wrong pairing of the
    // same type still builds. The cast on stop names the form that takes no arguments, which
    // settles the choice where stop is overloaded.
    fields.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .field("direction", &ParticleSystem::direction)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("flat", &ParticleSystem::flat)
        .field("gravity", &ParticleSystem::gravity)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("sprite", &ParticleSystem::sprite)
        .field("material", &ParticleSystem::material)
        .operation("play", &ParticleSystem::play)
        .operation("stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::stop))
        .operation("restart", &ParticleSystem::restart)
        .operation("clear", &ParticleSystem::clear);
}

}  // namespace zarvolt::engine
