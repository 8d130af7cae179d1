/*
 * Runs a particle effect frame by frame: simulate() first ages and moves the living particles,
 * then emits what has fallen due, then decides whether playing is over. Emission works from
 * totals: the number due since play() is computed afresh from the elapsed game time and the
 * difference to m_emitted is born, so uneven frame lengths do not shift the count. Playing and
 * emitting are separate states, because a system that has finished emitting plays on until its
 * particles are gone.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_systems.h"

namespace zarvolt::engine {

namespace {

// Game time is a sum of frame deltas: what falls due at exactly 0.5 s must not wait a frame for
// a last bit of rounding.
constexpr double kSlack = 1e-6;
// A looping cycle of no length would start endless bursts in one frame.
constexpr double kShortestCycle = 0.01;

float draw(Random& random, const glm::vec2& range) {
    // Equal ends take nothing from the random source, so a fixed value leaves the sequence of
    // later draws unchanged.
    return range.x == range.y ? range.x : random.floatRange(range.x, range.y);
}

float mix(float from, float to, float t) {
    return from + (to - from) * t;
}

Color mix(const Color& from, const Color& to, float t) {
    return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

// Any unit vector at right angles to `axis`.
glm::vec3 perpendicular(const glm::vec3& axis) {
    // The helper axis must not be nearly parallel to the given one, or the cross product would be
    // close to zero and could not be normalized. For (1, 0, 0) the y axis is used, giving (0, 0,
    // 1).
    const glm::vec3 other = std::abs(axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

void ParticleSystem::onEnable() {
    engine().runState<ParticleSystems>().add(*this);
    if (playOnAwake) {
        play();
    }
}

void ParticleSystem::onDisable() {
    stop(ParticleStopBehavior::StopEmittingAndClear);
    engine().runState<ParticleSystems>().remove(*this);
}

void ParticleSystem::play() {
    if (m_playing || !isActiveAndEnabled()) {
        return;
    }
    m_playing = true;
    m_emitting = true;
    m_cycleStart = time().gameTime();
    m_emitted = 0;
}

void ParticleSystem::stop(ParticleStopBehavior behavior) {
    m_playing = false;
    m_emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        clear();
    }
}

void ParticleSystem::restart() {
    // Needed first, as play() does nothing while m_playing is set.
    stop();
    play();
}

Color ParticleSystem::tint() const {
    const Material* current = material.current();
    return current ? current->color() : Color::white();
}

void ParticleSystem::simulate() {
    const double now = time().gameTime();
    // Runs before emission, so newborn particles are not moved in their birth frame, and the dead
    // make room under maxParticles.
    ageAndMove(now, static_cast<float>(time().deltaTime()));
    if (m_emitting) {
        emitDue(now);
    }
    if (m_playing && !m_emitting && m_particles.empty()) {
        m_playing = false;
    }
}

void ParticleSystem::ageAndMove(double now, float delta) {
    std::erase_if(m_particles, [now](const Particle& particle) {
        return now - particle.birthTime + kSlack >= particle.lifetime;
    });
    for (Particle& particle : m_particles) {
        // Particles at the end of their lifetime were erased above, so t stays below 1, and emit()
        // keeps the lifetime above zero for the division.
        const float t = static_cast<float>((now - particle.birthTime) / particle.lifetime);
        // Velocity changes before position: from rest, with gravity -10 and a delta of 0.1, the
        // velocity becomes -1 and the particle already moves by -0.1.
        particle.velocity += gravity * delta;
        particle.position += particle.velocity * delta;
        particle.rotation += particle.rotationSpeed * delta;
        particle.size = mix(startSize, endSize, t);
        particle.color = mix(startColor, endColor, t);
    }
}

void ParticleSystem::emitDue(double now) {
    const double elapsed = now - m_cycleStart;
    const double cycle = std::max(static_cast<double>(duration), kShortestCycle);
    // Counts the cycles begun, the current one included. Looping with duration 1, burstCount 10
    // and rate 4, at 2.5 s three cycles have begun, so 30 + floor(10) = 40 are due in total.
    const auto cycleStarts = looping ? std::floor(elapsed / cycle + kSlack) + 1 : 1.0;
    const double emittingFor = looping ? elapsed : std::min(elapsed, cycle);
    const auto due = static_cast<std::int64_t>(
        burstCount * cycleStarts + std::floor(std::max(rateOverTime, 0.0f) * emittingFor + kSlack));
    emit(due - m_emitted, now);
    // Set to the full total even when emit() was cut short by maxParticles, so births lost to the
    // cap are not made up later.
    m_emitted = due;
    // Checked after emitting, so the frame that reaches the end still gives birth to the cycle's
    // last share.
    if (!looping && elapsed + kSlack >= cycle) {
        m_emitting = false;
    }
}

void ParticleSystem::emit(std::int64_t count, double now) {
    // Can be negative when maxParticles was lowered below the living count; the loop then does not
    // run.
    const auto room = static_cast<std::int64_t>(std::max(maxParticles, 0)) -
                      static_cast<std::int64_t>(m_particles.size());
    count = std::min(count, room);
    Random& random = this->random();
    const glm::vec3 origin = transform().position();
    for (std::int64_t i = 0; i < count; ++i) {
        Particle& particle = m_particles.emplace_back();
        particle.position = origin;
        particle.birthTime = now;
        particle.lifetime = std::max(draw(random, startLifetime), static_cast<float>(kSlack));
        const float speed = draw(random, startSpeed);
        particle.velocity = drawDirection() * speed;
        particle.rotation = draw(random, startRotation);
        particle.rotationSpeed = draw(random, rotationSpeed);
        particle.size = startSize;
        particle.color = startColor;
    }
}

glm::vec3 ParticleSystem::drawDirection() {
    // A zero direction cannot be normalized and falls back to straight up.
    const glm::vec3 axis =
        glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    glm::vec3 local = axis;
    if (spread > 0 && flat) {
        local = glm::angleAxis(random().floatRange(-spread, spread), glm::vec3(0, 0, 1)) * axis;
    } else if (spread > 0) {
        // cos(tilt) drawn uniformly spreads the directions evenly over the cone's cap.
        const float tilt = std::acos(random().floatRange(std::cos(spread), 1.0f));
        const float turn = random().floatRange(0.0f, glm::two_pi<float>());
        // Tilts away from the axis, then turns about it. With a spread of 90 degrees the cosine is
        // drawn from 0 to 1, and 0.5 gives a tilt of 60 degrees.
        local = glm::angleAxis(turn, axis) * (glm::angleAxis(tilt, perpendicular(axis)) * axis);
    }
    // Turned into world space once, at birth, so rotating the system later does not bend particles
    // already flying.
    return transform().rotation() * local;
}

}  // namespace zarvolt::engine
