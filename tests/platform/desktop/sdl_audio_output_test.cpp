/*
 * Runs the audio output in three settings, on SDL's dummy driver, headless and with a driver that
 * does not exist, and puts each through the same calls. A silent output still has to hand out
 * valid clip and voice ids, so callers need no special case. The log line tells which setting was
 * reached.
 */
#include "platform/desktop/sdl_audio_output.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_log.h"
#include "tests/support/environment_override.h"

namespace zarvolt::platform {
namespace {

const PcmSound shortClick{22050, 1, std::vector<float>(220, 0.25f)};

// Every call works the same whether the sound is heard or not.
void playAndRelease(AudioOutput& output) {
    const AudioClipId clip = output.addClip("click", shortClick);
    ASSERT_NE(clip, noAudioId);
    const AudioVoiceId voice = output.startVoice(clip, 1.0f);
    EXPECT_NE(voice, noAudioId);
    output.setVoiceVolume(voice, 0.0f);
    output.stopVoice(voice);
    // This voice's id is dropped, so only stopAll() can end it before its clip is released.
    output.startVoice(clip, 0.5f);
    output.stopAll();
    output.releaseClip(clip);
}

// Tests run with SDL's dummy audio driver: a real device thread that plays into nothing.
TEST(SdlAudioOutput, RunsTheMixerOnTheDummyDevice) {
    const test::EnvironmentOverride dummy("SDL_AUDIODRIVER", "dummy");
    FakeLog log;
    SdlAudioOutput output(log, false);
    EXPECT_TRUE(output.hasDevice());
    EXPECT_EQ(
        log.lines(),
        (std::vector<FakeLog::Line>{
            {FakeLog::Level::Info, "Audio: playing through SDL's dummy driver at 48000 Hz"}}));
    playAndRelease(output);
}

TEST(SdlAudioOutput, IsSilentWhenHeadless) {
    FakeLog log;
    SdlAudioOutput output(log, true);
    EXPECT_FALSE(output.hasDevice());
    EXPECT_EQ(log.lines(), (std::vector<FakeLog::Line>{
                               {FakeLog::Level::Info, "Audio: headless run, sound is silent"}}));
    playAndRelease(output);
}

TEST(SdlAudioOutput, IsSilentWithoutADevice) {
    FakeLog log;
    {
        // The driver name has to be set before the output is built. The inner scope ends the
        // output first and then the override, while log lives on for the checks below.
        const test::EnvironmentOverride missing("SDL_AUDIODRIVER", "no_such_driver");
        SdlAudioOutput output(log, false);
        EXPECT_FALSE(output.hasDevice());
        playAndRelease(output);
    }

    // One line for the whole life of the output, playing included.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, FakeLog::Level::Info);
    EXPECT_EQ(log.lines()[0].text.rfind("Audio: no audio device (", 0), 0u) << log.lines()[0].text;
    EXPECT_TRUE(log.lines()[0].text.ends_with("), sound is silent")) << log.lines()[0].text;
}

}  // namespace
}  // namespace zarvolt::platform
