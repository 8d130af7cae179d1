#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio_output.h"
#include "platform/spsc_queue.h"

namespace zarvolt::platform {

// A backend-neutral mixer: the main thread drives it through AudioOutput, the audio thread pulls
// finished buffers from mix(). The two share only a lock-free command queue and the serial of the
// last command mix() applied; a clip's samples are freed on the main thread once mix() has seen the
// command that stopped its voices, so the audio thread never reads freed memory and never frees.
// Whoever runs the audio thread stops it before destroying the mixer.
class AudioMixer : public AudioOutput {
public:
    // Voices beyond this many replace the oldest one.
    static constexpr int maxVoices = 32;

    // Commands beyond `commandCapacity` that the audio thread has not taken yet wait on the main
    // thread and go out, in order, with the next call.
    AudioMixer(int sampleRate, int channels, std::size_t commandCapacity = 4096);

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }

    // Main thread. A clip is converted to the mixer's rate and channel count once, here.
    AudioClipId addClip(std::string_view name, const PcmSound& sound) override;
    void releaseClip(AudioClipId clip) override;
    AudioVoiceId startVoice(AudioClipId clip, float volume) override;
    void stopVoice(AudioVoiceId voice) override;
    void setVoiceVolume(AudioVoiceId voice, float volume) override;
    void stopAll() override;

    // Audio thread. Fills the whole interleaved buffer: the sum of the playing voices, each scaled
    // by its volume and clamped to [-1, 1]; silence where nothing plays.
    void mix(std::span<float> out);

private:
    struct Clip {
        std::vector<float> samples;
        int frames = 0;
    };
    struct Command {
        enum class Kind : std::uint8_t { Start, Stop, SetVolume, StopClip, StopAll };
        Kind kind = Kind::StopAll;
        AudioVoiceId voice = noAudioId;
        const Clip* clip = nullptr;
        float volume = 0.0f;
        std::uint64_t serial = 0;
    };
    struct Voice {
        AudioVoiceId id = noAudioId;
        const Clip* clip = nullptr;
        int position = 0;
        float volume = 0.0f;
    };

    // Main thread.
    std::uint64_t submit(Command command);
    void freeRetiredClips();

    // Audio thread.
    void apply(const Command& command);
    Voice* findVoice(AudioVoiceId id);
    Voice& slotForNewVoice();
    void mixVoice(Voice& voice, std::span<float> out) const;

    int m_sampleRate;
    int m_channels;

    std::unordered_map<AudioClipId, std::unique_ptr<Clip>> m_clips;
    // Released clips with the serial of the command that stopped their voices.
    std::vector<std::pair<std::uint64_t, std::unique_ptr<Clip>>> m_retired;
    // Commands that found the queue full.
    std::deque<Command> m_backlog;
    AudioClipId m_nextClip = 1;
    AudioVoiceId m_nextVoice = 1;
    std::uint64_t m_nextSerial = 1;

    SpscQueue<Command> m_commands;
    std::atomic<std::uint64_t> m_appliedSerial{0};

    std::array<Voice, maxVoices> m_voices{};
};

}  // namespace zarvolt::platform
