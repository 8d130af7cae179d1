#pragma once

#include <vector>

namespace zarvolt::engine {

class Engine;
class ParticleSystem;

// The enabled particle systems of one engine run (per-run state), simulated in the frame's
// Physics pass in the order they were enabled.
class ParticleSystems {
public:
    explicit ParticleSystems(Engine& engine);
    ParticleSystems(const ParticleSystems&) = delete;
    ParticleSystems& operator=(const ParticleSystems&) = delete;

    const std::vector<ParticleSystem*>& enabled() const { return m_systems; }

private:
    friend class ParticleSystem;

    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    void simulate();

    std::vector<ParticleSystem*> m_systems;
};

}  // namespace zarvolt::engine
