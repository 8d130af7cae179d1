/*
 * Checks how a source starts, overlaps, silences and ends its plays, on game time that advances 50
 * ms a frame. The fixture builds an engine with a fake output, and the tests step frames and then
 * compare the source's own state with the voices the output recorded. The last test builds an
 * engine by hand without an output, to show that the playing state does not depend on one.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_audio_output.h"
#include "platform/fake/fake_log.h"
#include "platform/virtual_clock.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::engine {
namespace {

using test::EngineHarness;

// A quarter-second clip played on 50 ms frames: five frames long.
std::shared_ptr<AudioClip> quarterSecondClip(const char* name = "shot") {
    // 2000 samples at 8000 Hz on one channel last 0.25 s.
    return std::make_shared<AudioClip>(name,
                                       platform::PcmSound{8000, 1, std::vector<float>(2000, 0.1f)});
}

struct AudioSourceTest : ::testing::Test {
    // The harness must come before the reference below it, which is initialised from it.
    EngineHarness h{0.05};
    platform::FakeAudioOutput& audio = h.audio();

    // The component is already added and enabled when the flag and clip are set, so a source made
    // with playOnAwake stays quiet until it is enabled again.
    AudioSource& source(bool playOnAwake = false) {
        AudioSource& made = h.add<AudioSource>("Voice");
        made.playOnAwake = playOnAwake;
        made.setClip(quarterSecondClip());
        return made;
    }
};

TEST_F(AudioSourceTest, PlaysForExactlyItsClipsLengthOfGameTime) {
    AudioSource& s = source();
    // Starting two frames in shows that the clip's time is counted from play() and not from the
    // engine's start.
    h.frames(2);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio.calls().list(),
              (std::vector<std::string>{"addClip(\"shot\")", "startVoice(1, 1)"}));

    h.frames(4);
    EXPECT_TRUE(s.isPlaying()) << "0.2 s into a 0.25 s clip";
    h.frames(1);
    EXPECT_FALSE(s.isPlaying()) << "0.25 s into a 0.25 s clip";
}

TEST_F(AudioSourceTest, AOneShotOverlapsAndEndsOnItsOwn) {
    AudioSource& s = source();
    s.play();
    h.frames(2);
    s.playOneShot();
    EXPECT_EQ(audio.runningVoiceCount(), 2);

    // The first play ends at 0.25 s. The one-shot began at 0.1 s, so it runs until 0.35 s, two
    // frames after this point.
    h.frames(3);
    EXPECT_TRUE(s.isPlaying()) << "the first play has ended, the one-shot has 0.1 s to go";
    h.frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.calls().countOf("stopVoice"), 0) << "ended plays need no stop";
}

TEST_F(AudioSourceTest, PlayRestartsTheMainPlayAndStopEndsEveryPlay) {
    AudioSource& s = source();
    s.play();
    s.playOneShot();
    h.frames(3);
    s.play();
    // Voices are numbered from 1 in the order they start: 1 is the first play, 2 the one-shot, 3
    // the restarted play and 4 the later one-shot.
    EXPECT_TRUE(audio.voices().at(1).stopped) << "the first play restarts";
    EXPECT_FALSE(audio.voices().at(2).stopped) << "the one-shot goes on";
    // At 0.3 s the one-shot from time zero is over, so only the play restarted at 0.15 s, which
    // ends at 0.4 s, can keep the source playing.
    h.frames(3);
    EXPECT_TRUE(s.isPlaying()) << "the restarted play has 0.1 s to go";

    s.playOneShot();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio.voices().at(3).stopped);
    EXPECT_TRUE(audio.voices().at(4).stopped);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToPlaysInProgressAndLaterOnes) {
    AudioSource& s = source();
    s.play();
    s.setVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.voices().at(1).volume, 0.5f);
    s.setMute(true);
    EXPECT_FLOAT_EQ(audio.voices().at(1).volume, 0.0f);
    EXPECT_TRUE(s.isPlaying()) << "muted plays go on silently";

    // A play started while muted gets volume 0 but still follows the source, so unmuting brings it
    // to the 0.5 set earlier.
    s.playOneShot();
    EXPECT_FLOAT_EQ(audio.voices().at(2).volume, 0.0f);
    s.setMute(false);
    EXPECT_FLOAT_EQ(audio.voices().at(2).volume, 0.5f);
    // Volumes above 1 are clamped to 1.
    s.setVolume(3.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlaysWhenEnabledOnlyWithThePlayOnAwakeFlag) {
    AudioSource& awake = source(true);
    EXPECT_FALSE(awake.isPlaying()) << "it had no clip yet when it was enabled";
    awake.object().setActive(false);
    awake.object().setActive(true);
    EXPECT_TRUE(awake.isPlaying());
    awake.object().setActive(false);
    EXPECT_FALSE(awake.isPlaying()) << "disabling stops it";
    EXPECT_EQ(audio.runningVoiceCount(), 0);

    AudioSource& quiet = source(false);
    quiet.object().setActive(false);
    quiet.object().setActive(true);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioSourceTest, PlaysNothingWithoutAClipOrWhileInactive) {
    AudioSource& s = source();
    s.setClip(nullptr);
    s.play();
    s.playOneShot();
    EXPECT_FALSE(s.isPlaying());

    s.setClip(quarterSecondClip());
    s.setEnabled(false);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.calls().countOf("startVoice"), 0);
}

// A run with no audio output at all (no device, headless) keeps the same plays on game time.
TEST(AudioSourceWithoutOutput, KeepsPlayingStateOnGameTime) {
    // The log, clock and services are declared before the engine so that they are destroyed after
    // it.
    platform::FakeLog log;
    platform::VirtualClock clock(0.05);
    platform::Services services;
    services.log = &log;
    services.clock = &clock;
    Engine engine(services);
    AudioSource& s =
        engine.scenes().activeScene().createObject("Voice").addComponent<AudioSource>();
    s.setClip(quarterSecondClip());
    s.play();
    s.playOneShot();
    s.setVolume(0.5f);
    // Four frames make 0.2 s, short of the clip's 0.25 s; the fifth step reaches its end.
    for (int frame = 0; frame < 4; ++frame) {
        engine.step();
    }
    EXPECT_TRUE(s.isPlaying());
    engine.step();
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace zarvolt::engine
