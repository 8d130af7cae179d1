#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zarvolt::platform {
namespace {

PcmSound monoSound(int sampleRate, std::vector<float> samples) {
    return PcmSound{sampleRate, 1, std::move(samples)};
}

std::vector<float> mixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * mixer.channels(), 99.0f);
    mixer.mix(out);
    return out;
}

TEST(AudioMixer, PlaysAVoiceScaledByItsVolumeAndEndsItAtTheClipsEnd) {
    AudioMixer mixer(100, 1);
    const AudioClipId clip = mixer.addClip("ramp", monoSound(100, {0.2f, 0.4f, 0.6f}));
    mixer.startVoice(clip, 0.5f);

    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0.1f, 0.2f}));
    // The voice's last frame, then silence for the rest of the buffer.
    EXPECT_EQ(mixFrames(mixer, 3), (std::vector<float>{0.3f, 0.0f, 0.0f}));
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

TEST(AudioMixer, AddsOverlappingVoicesAndClampsTheSum) {
    AudioMixer mixer(100, 1);
    const AudioClipId clip = mixer.addClip("flat", monoSound(100, {0.5f, 0.5f, 0.5f, 0.5f}));
    mixer.startVoice(clip, 1.0f);
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0.5f, 0.5f}));

    // Two more voices of the same clip start from its beginning while the first goes on.
    mixer.startVoice(clip, 1.0f);
    mixer.startVoice(clip, 1.0f);
    EXPECT_EQ(mixFrames(mixer, 4), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(AudioMixer, ChangesStopsAndReleasesVoices) {
    AudioMixer mixer(100, 1);
    const AudioClipId one = mixer.addClip("one", monoSound(100, std::vector<float>(8, 0.5f)));
    const AudioClipId other = mixer.addClip("other", monoSound(100, std::vector<float>(8, 0.25f)));
    const AudioVoiceId loud = mixer.startVoice(one, 1.0f);
    const AudioVoiceId quiet = mixer.startVoice(other, 1.0f);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.75f}));

    mixer.setVoiceVolume(loud, 0.0f);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.25f}));
    mixer.setVoiceVolume(loud, 1.0f);
    mixer.stopVoice(quiet);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.5f}));

    // Releasing a clip while its voice plays stops the voice; its samples stay valid until the
    // audio thread has taken the stop.
    mixer.startVoice(other, 1.0f);
    mixer.releaseClip(one);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.25f}));
    mixer.stopAll();
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.0f}));

    // Ended and unknown voices are ignored.
    mixer.stopVoice(quiet);
    mixer.setVoiceVolume(noAudioId, 1.0f);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.0f}));
}

TEST(AudioMixer, ConvertsAClipToItsRateAndChannelsOnce) {
    AudioMixer mixer(200, 2);
    const AudioClipId clip = mixer.addClip("low rate", monoSound(100, {0.0f, 0.5f}));
    mixer.startVoice(clip, 1.0f);
    // Twice the frames, interpolated, copied to both channels.
    EXPECT_EQ(mixFrames(mixer, 5),
              (std::vector<float>{0.0f, 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f}));
}

TEST(AudioMixer, ANewVoiceBeyondTheLimitReplacesTheOldest) {
    AudioMixer mixer(100, 1);
    const AudioClipId quiet = mixer.addClip("quiet", monoSound(100, std::vector<float>(4, 0.01f)));
    const AudioClipId loud = mixer.addClip("loud", monoSound(100, std::vector<float>(4, 0.5f)));
    const AudioVoiceId oldest = mixer.startVoice(loud, 1.0f);
    for (int i = 1; i < AudioMixer::maxVoices; ++i) {
        mixer.startVoice(quiet, 1.0f);
    }
    mixer.startVoice(quiet, 1.0f);
    mixer.setVoiceVolume(oldest, 1.0f);

    const std::vector<float> out = mixFrames(mixer, 1);
    EXPECT_NEAR(out[0], AudioMixer::maxVoices * 0.01f, 1e-5f);
}

TEST(AudioMixer, KeepsCommandsInOrderWhenTheQueueIsFull) {
    AudioMixer mixer(100, 1, 4);
    const AudioClipId clip = mixer.addClip("flat", monoSound(100, std::vector<float>(8, 1.0f)));
    const AudioVoiceId voice = mixer.startVoice(clip, 1.0f);
    for (int i = 1; i <= 10; ++i) {
        mixer.setVoiceVolume(voice, static_cast<float>(i) / 100.0f);
    }
    // Only the commands the queue held have arrived; the rest go with the next call.
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.03f}));
    mixer.stopVoice(noAudioId);
    mixFrames(mixer, 1);
    mixer.stopVoice(noAudioId);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.10f}));
}

// The audio thread mixes while the main thread adds, plays and releases clips; under the address
// sanitizer a sample read after its clip was freed fails this test.
TEST(AudioMixer, ReleasesClipsSafelyWhileTheAudioThreadMixes) {
    AudioMixer mixer(1000, 2, 16);
    std::atomic<bool> running{true};
    std::thread audio([&] {
        std::vector<float> buffer(64);
        while (running.load()) {
            mixer.mix(buffer);
        }
    });
    for (int round = 0; round < 2000; ++round) {
        const AudioClipId clip =
            mixer.addClip("burst", monoSound(500, std::vector<float>(64, 0.1f)));
        mixer.startVoice(clip, 1.0f);
        mixer.startVoice(clip, 0.5f);
        mixer.releaseClip(clip);
    }
    running = false;
    audio.join();
}

}  // namespace
}  // namespace zarvolt::platform
