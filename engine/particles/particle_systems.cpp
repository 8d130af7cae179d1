/*
 * Keeps a list of pointers to particle systems it does not own and simulates them in list order
 * from a Physics stage hook.
 */
#include "engine/particles/particle_systems.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"

namespace zarvolt::engine {

ParticleSystems::ParticleSystems(Engine& engine) {
    engine.addStageHook(FrameStage::Physics, [this] { simulate(); });
}

void ParticleSystems::add(ParticleSystem& system) {
    m_systems.push_back(&system);
}

// Erases every entry equal to this address; an absent system changes nothing.
void ParticleSystems::remove(ParticleSystem& system) {
    std::erase(m_systems, &system);
}

void ParticleSystems::simulate() {
    for (ParticleSystem* system : m_systems) {
        system->simulate();
    }
}

}  // namespace zarvolt::engine
