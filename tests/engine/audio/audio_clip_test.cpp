/*
 * Checks how a sound clip gets its name and length, and when its samples reach an audio output.
 * Clips come from WAV files, from samples in memory or from a decode callback. A fake output
 * records the calls made to it, which shows that a clip is added once and released at its end.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/wav_decoder.h"
#include "platform/fake/fake_audio_output.h"

namespace zarvolt::engine {
namespace {

// ZARVOLT_ASSETS must be set before these tests run, since the result of getenv goes straight into
// a path.
std::filesystem::path soundFile(const char* name) {
    return std::filesystem::path(std::getenv("ZARVOLT_ASSETS")) / "resources" / "sound" / name;
}

TEST(AudioClip, LoadsAWavFileNamedAfterIt) {
    const Result<std::shared_ptr<AudioClip>> clip = loadAudioClip(soundFile("reload.wav"));
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ((*clip)->name(), "reload");
    EXPECT_NEAR((*clip)->length(), 0.7, 1e-9);

    const Result<std::shared_ptr<AudioClip>> missing = loadAudioClip(soundFile("no_such.wav"));
    EXPECT_EQ(missing.error(), "cannot open WAV file " + soundFile("no_such.wav").string());
}

TEST(AudioClip, IsHandedOverOnceAndReleasedWithTheLastReference) {
    // The output is declared outside the inner block so that it outlives the clip, and the release
    // at the end of the block can still be recorded.
    platform::FakeAudioOutput output;
    {
        AudioClip clip("tick", platform::PcmSound{8000, 1, std::vector<float>(80, 0.5f)});
        EXPECT_TRUE(output.calls().empty());
        const platform::AudioClipId id = clip.idOn(output);
        EXPECT_EQ(clip.idOn(output), id);
    }
    EXPECT_EQ(output.calls().list(),
              (std::vector<std::string>{"addClip(\"tick\")", "releaseClip(1)"}));
}

// A scene names every weapon's shots and a run fires few: a clip is decoded when it is first
// handed over, once, and one whose file went bad since it was loaded is silence, not a crash.
TEST(AudioClip, IsDecodedWhenFirstHandedOver) {
    platform::FakeAudioOutput output;
    int decodes = 0;
    // The length is passed in beside the callback, so length() can answer 0.01 s without a decode;
    // 80 samples at 8000 Hz last just as long.
    AudioClip clip("shot", 0.01, [&decodes]() -> Result<platform::PcmSound> {
        ++decodes;
        return platform::PcmSound{8000, 1, std::vector<float>(80, 0.5f)};
    });
    EXPECT_EQ(decodes, 0);
    EXPECT_DOUBLE_EQ(clip.length(), 0.01);
    const platform::AudioClipId id = clip.idOn(output);
    EXPECT_EQ(clip.idOn(output), id);
    EXPECT_EQ(decodes, 1);

    AudioClip broken("gone", 0.5, []() -> Result<platform::PcmSound> {
        return Failure{"cannot open WAV file gone.wav"};
    });
    // A failed decode still yields a real id, so callers need no special case for a broken clip.
    EXPECT_NE(broken.idOn(output), platform::noAudioId);
}

// The length known at load must be exactly the decoded one, because playing time is measured by
// it.
TEST(AudioClip, ALoadedClipHasTheLengthItsDecodeGives) {
    const auto clip = loadAudioClip(soundFile("pistol_shot1.wav"));
    ASSERT_TRUE(clip.ok()) << clip.error();
    const auto decoded = readWavFile(soundFile("pistol_shot1.wav"));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ((*clip)->length(), decoded->lengthSeconds());
}

}  // namespace
}  // namespace zarvolt::engine
