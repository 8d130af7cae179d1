/*
 * Tests a particle system's emission, lifetimes, motion and play state by stepping a harness whose
 * default frame is 1/60 s. Particles appear when a frame runs, not inside play, so tests step a
 * frame before they count. A particle has age 0 at the end of the frame that emits it, and the
 * timings below build on that. Where a test needs several independent runs, it makes its own
 * harness for each case.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

struct ParticleSystemTest : ::testing::Test {
    // Settings first, then enabled, as scene data makes it; not playing until asked.
    ParticleSystem& makeSystem(Object& object) {
        // Activation is what consults playOnAwake, so the object is off while the settings are
        // made. Otherwise adding the component could start it with its defaults.
        object.setActive(false);
        ParticleSystem& system = object.addComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.rateOverTime = 0;
        system.spreadAngle = 0;
        object.setActive(true);
        return system;
    }
    // A muzzle flash: 12 at once, living half a second.
    ParticleSystem& makeFlash() {
        ParticleSystem& system = makeSystem(h.object("Flash"));
        // With the rate at 0 from makeSystem, the burst is the sole source of particles. Equal
        // ends of the lifetime range leave nothing to chance.
        system.burstCount = 12;
        system.duration = 0.1f;
        system.startLifetime = {0.5f, 0.5f};
        return system;
    }

    EngineHarness h;
};

TEST_F(ParticleSystemTest, ABurstEmitsExactlyItsCountAndDiesAfterItsLifetime) {
    ParticleSystem& flash = makeFlash();
    flash.play();
    EXPECT_TRUE(flash.isAlive()) << "emitting from the play on";
    h.frames(1);
    EXPECT_EQ(flash.particles().size(), 12u);
    // Brings the run to 30 frames. The burst was born in the first, so it is 29/60 s old and still
    // whole; one more frame makes it 0.5 s old and it dies.
    h.advance(0.5 - 1.0 / 60);
    EXPECT_EQ(flash.particles().size(), 12u);
    // Emission ended after 0.1 s, yet the system counts as playing until its last particle is
    // gone.
    EXPECT_TRUE(flash.isPlaying());
    h.frames(1);
    EXPECT_TRUE(flash.particles().empty());
    EXPECT_FALSE(flash.isAlive());
    EXPECT_FALSE(flash.isPlaying());
}

TEST_F(ParticleSystemTest, PlayedByATimerItsBurstIsThereInTheSameFrame) {
    ParticleSystem& flash = makeFlash();
    // The timer fires within a frame and the particles must appear in that same frame, so timers
    // have to run before the particle update.
    h.engine().scheduler().after(0.1, [&] { flash.restart(); });
    h.advance(0.1);
    EXPECT_EQ(flash.particles().size(), 12u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOutUnlessToldToClear) {
    struct Case {
        ParticleStopBehavior behavior;
        std::size_t leftAfterStop;
    };
    // Four frames at 60 particles a second give 4. They live 10 s, so the ten further frames
    // remove none, and any loss is due to the stop behaviour.
    for (const Case& c : {Case{ParticleStopBehavior::StopEmitting, 4u},
                          Case{ParticleStopBehavior::StopEmittingAndClear, 0u}}) {
        EngineHarness run;
        ParticleSystem& stream = makeSystem(run.object("Smoke"));
        stream.rateOverTime = 60;
        stream.looping = true;
        stream.startLifetime = {10, 10};
        stream.play();
        run.frames(4);
        stream.stop(c.behavior);
        EXPECT_FALSE(stream.isPlaying());
        EXPECT_FALSE(stream.isEmitting());
        // Right after the stop, being alive depends on the remaining particles alone, as emission
        // has ended in both cases.
        EXPECT_EQ(stream.isAlive(), c.leftAfterStop > 0);
        run.frames(10);
        EXPECT_EQ(stream.particles().size(), c.leftAfterStop);
    }
}

TEST_F(ParticleSystemTest, RestartBeginsANewBurstWhileTheEarlierOneLivesOut) {
    ParticleSystem& flash = makeFlash();
    flash.play();
    // Six frames use up the 0.1 s duration, but the particles keep the system playing, which is
    // why the second play has no effect.
    h.frames(6);
    flash.play();
    h.frames(1);
    EXPECT_EQ(flash.particles().size(), 12u) << "play while playing starts nothing";
    // Unlike play, restart acts on a playing system, and it keeps the earlier particles: 12 + 12 =
    // 24.
    flash.restart();
    h.frames(1);
    EXPECT_EQ(flash.particles().size(), 24u);
    // The first burst was born in the first frame.
    h.advance(1.0 / 60 + 0.5 - h.now());
    // The clock stands at 31 frames. The first burst is 30 frames old and gone, while the second,
    // born in the eighth frame, is 23 frames old.
    EXPECT_EQ(flash.particles().size(), 12u) << "the first burst died at its own time";
    EXPECT_TRUE(flash.isAlive());
}

TEST_F(ParticleSystemTest, AStreamEmitsItsRateThroughItsDurationAndALoopRepeatsItsBurst) {
    struct Case {
        bool looping;
        double after;
        std::size_t emitted;
        bool emitting;
    };
    // 20 a second over 1 s cycles, with a burst of 3 at each cycle's start.
    for (const Case& c : {Case{false, 0.5, 3 + 10, true}, Case{false, 1.0, 3 + 20, false},
                          Case{false, 2.5, 3 + 20, false}, Case{true, 2.5, 3 * 3 + 50, true}}) {
        EngineHarness run;
        ParticleSystem& stream = makeSystem(run.object("Sparks"));
        stream.burstCount = 3;
        stream.rateOverTime = 20;
        stream.duration = 1;
        stream.looping = c.looping;
        // Longer than any of the runs, so the number of living particles equals the number
        // emitted.
        stream.startLifetime = {10, 10};
        stream.play();
        run.advance(c.after);
        // Without looping, emission ends at 1 s with 3 + 20 = 23. Looping for 2.5 s starts cycles
        // at 0, 1 and 2 s, which gives three bursts, 9 particles, and 50 from the rate, 59 in all.
        EXPECT_EQ(stream.particles().size(), c.emitted) << c.after << " s, looping " << c.looping;
        EXPECT_EQ(stream.isEmitting(), c.emitting) << c.after << " s, looping " << c.looping;
    }
}

TEST_F(ParticleSystemTest, DeactivatingClearsItAndActivatingPlaysItWhenPlayOnAwake) {
    ParticleSystem& flash = makeFlash();
    flash.playOnAwake = true;
    flash.play();
    h.frames(1);
    // Deactivating drops the living particles at once, without waiting for a frame.
    flash.object().setActive(false);
    EXPECT_FALSE(flash.isAlive());
    flash.play();
    EXPECT_FALSE(flash.isPlaying()) << "an inactive system does not play";
    flash.object().setActive(true);
    EXPECT_TRUE(flash.isPlaying());
    // Repeats the off and on with the setting cleared, to show that activation alone does not
    // resume an earlier play.
    flash.playOnAwake = false;
    flash.object().setActive(false);
    flash.object().setActive(true);
    EXPECT_FALSE(flash.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheTurnedDirectionAndChangeOverTheirLifetime) {
    ParticleSystem& flash = makeFlash();
    flash.burstCount = 1;
    flash.startLifetime = {1, 1};
    // Both ends of each range are equal, which makes the random choice a fixed value and the
    // results below exact.
    flash.startSpeed = {100, 100};
    flash.rotationSpeed = {90, 90};
    flash.startSize = 10;
    flash.endSize = 30;
    flash.startColor = {1, 0.5f, 0, 1};
    flash.endColor = {1, 0.5f, 0, 0};
    flash.transform().setPosition({640, 360, 0});
    flash.transform().setLocalEulerAngles({0, 0, 90});
    flash.play();
    h.frames(1);
    h.advance(0.5);
    const Particle& particle = flash.particles().at(0);
    // Turned 90 degrees about z, the system's up is the world's -x.
    EXPECT_NEAR(particle.position.x, 640 - 50, 1e-2f);
    EXPECT_NEAR(particle.position.y, 360, 1e-2f);
    // At half of its 1 s life, the particle has turned 90 * 0.5 = 45 degrees, grown halfway from
    // 10 to 30 and faded halfway from 1 to 0. It has flown 100 * 0.5 = 50 units.
    EXPECT_NEAR(particle.rotation, 45, 1e-3f);
    EXPECT_NEAR(particle.size, 20, 1e-3f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(particle.color.g, 0.5f);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlight) {
    ParticleSystem& spark = makeFlash();
    spark.burstCount = 1;
    spark.startLifetime = {5, 5};
    spark.startSpeed = {0, 0};
    spark.gravity = {0, -600, 0};
    spark.play();
    h.frames(1);
    h.advance(1);
    // Sixty steps of 1/60 s, each adding to the velocity before moving.
    EXPECT_NEAR(spark.particles().at(0).velocity.y, -600, 1e-2f);
    // Step k moves by k times -600/3600, and the numbers 1 to 60 add up to 1830, so the fall is
    // 305. Moving before adding to the velocity would give 295.
    EXPECT_NEAR(spark.particles().at(0).position.y, -600.0f * 61 / 120, 0.05f);
}

TEST_F(ParticleSystemTest, DirectionsStayInsideTheSpreadAndEqualSeedsRepeatThem) {
    // Returns a copy of the particles, since the harness and the system end with the lambda. The
    // seed is set before activation, because that starts the burst and draws the random numbers.
    auto burst = [](bool flat, std::uint64_t seed) {
        EngineHarness run;
        run.engine().random().seed(seed);
        Object& object = run.object("Explosion");
        object.setActive(false);
        ParticleSystem& system = object.addComponent<ParticleSystem>();
        system.burstCount = 200;
        system.rateOverTime = 0;
        system.spreadAngle = 30;
        system.flat = flat;
        system.startSpeed = {50, 150};
        object.setActive(true);
        run.frames(1);
        return system.particles();
    };
    for (bool flat : {true, false}) {
        const std::vector<Particle> particles = burst(flat, 3);
        float widest = 0;
        bool leavesThePlane = false;
        for (const Particle& particle : particles) {
            const float speed = glm::length(particle.velocity);
            EXPECT_GE(speed, 50 - 1e-3f);
            EXPECT_LE(speed, 150 + 1e-3f);
            // The angle between the velocity and straight up, which is the direction in use here:
            // the y share of the speed is its cosine.
            widest = std::max(widest, glm::degrees(std::acos(particle.velocity.y / speed)));
            leavesThePlane = leavesThePlane || std::abs(particle.velocity.z) > 1e-3f;
        }
        EXPECT_LE(widest, 30 + 1e-2f) << "flat " << flat;
        // A lower bound too, as particles that all flew straight up would pass the upper one. With
        // 200 of them, some must come near the edge.
        EXPECT_GT(widest, 25) << "flat " << flat;
        // A flat spread stays in the xy plane, so a z part may appear just in the other case.
        EXPECT_EQ(leavesThePlane, !flat);
        const std::vector<Particle> again = burst(flat, 3);
        ASSERT_EQ(again.size(), particles.size());
        for (std::size_t i = 0; i < particles.size(); ++i) {
            EXPECT_EQ(again[i].velocity, particles[i].velocity);
        }
    }
}

TEST_F(ParticleSystemTest, NoMoreThanMaxParticlesLive) {
    ParticleSystem& flash = makeFlash();
    // The burst of 12 is cut to the limit.
    flash.maxParticles = 5;
    flash.play();
    h.frames(1);
    EXPECT_EQ(flash.particles().size(), 5u);
}

TEST_F(ParticleSystemTest, TheTintIsTheMaterialsColour) {
    ParticleSystem& flash = makeFlash();
    EXPECT_EQ(flash.tint(), Color::white());
    // The tint is read from the material when asked, so the change shows without a frame.
    flash.material.material().setColor(Material::kColorProperty, {0, 1, 0, 0.5f});
    EXPECT_EQ(flash.tint(), (Color{0, 1, 0, 0.5f}));
}

}  // namespace
}  // namespace zarvolt::engine
