/*
 * Keeps clips and voices in two maps keyed by ids that only count up, so a voice of a released
 * clip does not attach itself to a later clip. Voices stay in their map after they stop, and
 * whether one is running is worked out on demand.
 */
#include "platform/fake/fake_audio_output.h"

#include <algorithm>

namespace zarvolt::platform {

AudioClipId FakeAudioOutput::addClip(std::string_view name, const PcmSound& sound) {
    m_calls.add("addClip", name);
    const AudioClipId id = m_nextClip++;
    m_clips.emplace(id, Clip{std::string(name), sound});
    return id;
}

void FakeAudioOutput::releaseClip(AudioClipId clip) {
    m_calls.add("releaseClip", clip);
    m_clips.erase(clip);
}

AudioVoiceId FakeAudioOutput::startVoice(AudioClipId clip, float volume) {
    m_calls.add("startVoice", clip, volume);
    // A failed start uses up no voice number, so the next good one follows on without a gap.
    if (!m_clips.contains(clip)) {
        return noAudioId;
    }
    const AudioVoiceId id = m_nextVoice++;
    m_voices.emplace(id, Voice{clip, volume, false});
    return id;
}

void FakeAudioOutput::stopVoice(AudioVoiceId voice) {
    m_calls.add("stopVoice", voice);
    if (const auto found = m_voices.find(voice); found != m_voices.end()) {
        found->second.stopped = true;
    }
}

void FakeAudioOutput::setVoiceVolume(AudioVoiceId voice, float volume) {
    m_calls.add("setVoiceVolume", voice, volume);
    if (const auto found = m_voices.find(voice); found != m_voices.end()) {
        found->second.volume = volume;
    }
}

void FakeAudioOutput::stopAll() {
    m_calls.add("stopAll");
    for (auto& [id, voice] : m_voices) {
        voice.stopped = true;
    }
}

int FakeAudioOutput::runningVoiceCount() const {
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [this](const auto& entry) {
            // With two voices on clip 1, stopping one leaves a count of 1, and releasing the clip
            // then leaves 0.
            return !entry.second.stopped && m_clips.contains(entry.second.clip);
        }));
}

}  // namespace zarvolt::platform
