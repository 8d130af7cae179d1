/*
 * Main-thread calls become numbered commands in a queue, and mix() on the audio thread drains that
 * queue before it renders the voices it alone touches. The only news that travels back is the
 * serial of the last applied command, which tells the main thread when a released clip's samples
 * can be freed. Commands must take effect in the order they were submitted, because both voice
 * control and clip lifetime rest on it.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cassert>

namespace zarvolt::platform {
namespace {

// Returns the current value and advances the counter, stepping over noAudioId on wraparound: after
// 4294967295 the next id is 1.
std::uint32_t nextId(std::uint32_t& counter) {
    const std::uint32_t id = counter++;
    if (counter == noAudioId) {
        counter = noAudioId + 1;
    }
    return id;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int channels, std::size_t commandCapacity)
    : m_sampleRate(sampleRate), m_channels(channels), m_commands(commandCapacity) {
    assert(sampleRate > 0 && channels > 0 && "a mixer needs a positive rate and channel count");
}

AudioClipId AudioMixer::addClip(std::string_view /*name*/, const PcmSound& sound) {
    freeRetiredClips();
    auto clip = std::make_unique<Clip>();
    clip->samples = convertPcm(sound, m_sampleRate, m_channels).samples;
    clip->frames = static_cast<int>(clip->samples.size()) / m_channels;
    const AudioClipId id = nextId(m_nextClip);
    m_clips.emplace(id, std::move(clip));
    return id;
}

void AudioMixer::releaseClip(AudioClipId id) {
    const auto found = m_clips.find(id);
    if (found == m_clips.end()) {
        return;
    }
    // Any Start of this clip was submitted earlier, so once this command is applied no voice and
    // no queued command points at the clip.
    const std::uint64_t serial =
        submit({.kind = Command::Kind::StopClip, .clip = found->second.get()});
    // Moving the unique_ptr leaves the Clip at the same address, so pointers already queued stay
    // valid while it waits here.
    m_retired.emplace_back(serial, std::move(found->second));
    m_clips.erase(found);
    freeRetiredClips();
}

AudioVoiceId AudioMixer::startVoice(AudioClipId clipId, float volume) {
    const auto found = m_clips.find(clipId);
    if (found == m_clips.end()) {
        assert(false && "startVoice of a clip that was never added or is released");
        return noAudioId;
    }
    const AudioVoiceId voice = nextId(m_nextVoice);
    submit({.kind = Command::Kind::Start,
            .voice = voice,
            .clip = found->second.get(),
            .volume = volume});
    return voice;
}

void AudioMixer::stopVoice(AudioVoiceId voice) {
    submit({.kind = Command::Kind::Stop, .voice = voice});
}

void AudioMixer::setVoiceVolume(AudioVoiceId voice, float volume) {
    submit({.kind = Command::Kind::SetVolume, .voice = voice, .volume = volume});
}

void AudioMixer::stopAll() {
    submit({.kind = Command::Kind::StopAll});
}

std::uint64_t AudioMixer::submit(Command command) {
    command.serial = m_nextSerial++;
    // Older waiting commands go first; if any remain, the new one joins behind them even if the
    // queue has just gained room.
    while (!m_backlog.empty() && m_commands.tryPush(m_backlog.front())) {
        m_backlog.pop_front();
    }
    // The usual path allocates nothing: the backlog is only for a queue the audio thread has not
    // emptied in time.
    if (!m_backlog.empty() || !m_commands.tryPush(command)) {
        m_backlog.push_back(command);
    }
    return command.serial;
}

void AudioMixer::freeRetiredClips() {
    const std::uint64_t applied = m_appliedSerial.load(std::memory_order_acquire);
    // Commands are applied in serial order, so an applied serial of 7 covers clips retired at 5
    // and 7 but not at 8.
    std::erase_if(m_retired, [applied](const auto& retired) { return retired.first <= applied; });
}

void AudioMixer::mix(std::span<float> out) {
    std::uint64_t lastSerial = 0;
    while (const std::optional<Command> command = m_commands.tryPop()) {
        apply(*command);
        lastSerial = command->serial;
    }
    // Serials start at 1, so 0 means nothing was popped and the published serial must not go
    // backwards.
    if (lastSerial != 0) {
        m_appliedSerial.store(lastSerial, std::memory_order_release);
    }

    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : m_voices) {
        if (voice.clip != nullptr) {
            mixVoice(voice, out);
        }
    }
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void AudioMixer::apply(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Start: {
            Voice& slot = slotForNewVoice();
            slot = {command.voice, command.clip, 0, command.volume};
            break;
        }
        case Command::Kind::Stop:
            if (Voice* voice = findVoice(command.voice)) {
                *voice = {};
            }
            break;
        case Command::Kind::SetVolume:
            if (Voice* voice = findVoice(command.voice)) {
                voice->volume = command.volume;
            }
            break;
        case Command::Kind::StopClip:
            for (Voice& voice : m_voices) {
                if (voice.clip == command.clip) {
                    voice = {};
                }
            }
            break;
        case Command::Kind::StopAll:
            m_voices.fill({});
            break;
    }
}

AudioMixer::Voice* AudioMixer::findVoice(AudioVoiceId id) {
    // Idle slots carry noAudioId, so searching for it would match one of them.
    if (id == noAudioId) {
        return nullptr;
    }
    const auto found = std::find_if(m_voices.begin(), m_voices.end(),
                                    [id](const Voice& voice) { return voice.id == id; });
    return found == m_voices.end() ? nullptr : &*found;
}

AudioMixer::Voice& AudioMixer::slotForNewVoice() {
    const auto idle = std::find_if(m_voices.begin(), m_voices.end(),
                                   [](const Voice& voice) { return voice.clip == nullptr; });
    if (idle != m_voices.end()) {
        return *idle;
    }
    // Ids rise with each start until the counter wraps, so the smallest belongs to the voice
    // started first.
    return *std::min_element(m_voices.begin(), m_voices.end(),
                             [](const Voice& a, const Voice& b) { return a.id < b.id; });
}

void AudioMixer::mixVoice(Voice& voice, std::span<float> out) const {
    const int outFrames = static_cast<int>(out.size()) / m_channels;
    // With 512-frame buffers, a 1000-frame clip gives 512 frames, then 488; the rest of the second
    // buffer keeps what other voices added, and the slot is cleared. A clip of no frames is
    // cleared on its first mix.
    const int frames = std::min(outFrames, voice.clip->frames - voice.position);
    const float* source =
        voice.clip->samples.data() + static_cast<std::size_t>(voice.position) * m_channels;
    const std::size_t count = static_cast<std::size_t>(frames) * m_channels;
    for (std::size_t i = 0; i < count; ++i) {
        out[i] += source[i] * voice.volume;
    }
    voice.position += frames;
    if (voice.position >= voice.clip->frames) {
        voice = {};
    }
}

}  // namespace zarvolt::platform
