#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "engine/particles/particle.h"
#include "engine/render/color.h"
#include "engine/render/material_slot.h"
#include "engine/render/sprite.h"

namespace zarvolt::engine {

enum class ParticleStopBehavior {
    StopEmitting,          // the particles live out their lifetime
    StopEmittingAndClear,  // they vanish at once
};

// A small particle effect: a muzzle flash, an explosion, an impact.
//
// Playing runs a cycle of `duration` seconds: a burst of `burstCount` particles at its start and
// `rateOverTime` a second through it (the n-th in the first frame whose game time reaches n / rate
// after the start). A looping system starts a new cycle, burst included, at the end of each; a
// system that does not loop stops emitting at the end of its cycle and stops playing once its
// last particle has died. Particles live in world space from where the system was when they were
// born, and are simulated on game time with the physics, after the frame's timers, so a system
// played by a timer shows its burst in the same frame.
//
// Deactivating the object (or disabling the system) stops it and clears its particles; enabling
// it plays it again when playOnAwake is set.
//
// Each new particle draws from the engine's random source, in this order and only for a range
// whose ends differ: lifetime, speed, the turn of its direction (for a cone: the tilt, then the
// turn about the direction), start rotation, rotation speed.
class ParticleSystem : public Component {
public:
    // Emission.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    int burstCount = 0;
    float rateOverTime = 10.0f;
    // Particles beyond this many living are not born.
    int maxParticles = 1000;

    // Each new particle's values, drawn uniformly from [x, y]: seconds, units per second, degrees,
    // degrees per second.
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{5.0f, 5.0f};
    glm::vec2 startRotation{0.0f, 0.0f};
    glm::vec2 rotationSpeed{0.0f, 0.0f};

    // Particles leave the system's world position along `direction` (in the system's own axes),
    // turned by up to `spreadAngle` degrees: within the system's xy plane when `flat` (a fan on
    // the canvas), else within a cone about the direction.
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadAngle = 25.0f;
    bool flat = true;
    // World units per second squared.
    glm::vec3 gravity{0.0f};

    // Over each particle's lifetime, from start to end in a straight line.
    float startSize = 1.0f;
    float endSize = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    // What a renderer draws each particle with.
    std::shared_ptr<Sprite> sprite;
    MaterialSlot material;

    // Starts a cycle; nothing while already playing or while not active and enabled.
    void play();
    void stop() { stop(ParticleStopBehavior::StopEmitting); }
    void stop(ParticleStopBehavior behavior);
    // Stop, then play: a new cycle and its burst, while earlier particles live out.
    void restart();
    void clear() { m_particles.clear(); }

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_emitting; }
    // Emitting, or any particle still living.
    bool isAlive() const { return m_emitting || !m_particles.empty(); }

    // The living particles, oldest first.
    const std::vector<Particle>& particles() const { return m_particles; }
    // The material's "_Color", white without a material.
    Color tint() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class ParticleSystems;

    void simulate();
    void ageAndMove(double now, float delta);
    void emitDue(double now);
    void emit(std::int64_t count, double now);
    glm::vec3 drawDirection();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    double m_cycleStart = 0.0;
    // Since the play began.
    std::int64_t m_emitted = 0;
};

void declareFields(ComponentFields<ParticleSystem>& fields);

}  // namespace zarvolt::engine
