#include "platform/fake/fake_audio_output.h"

#include <algorithm>
#include <cstdio>

namespace zarvolt::platform {
namespace {

std::string volumeText(float volume) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", volume);
    return text;
}

}  // namespace

AudioClipId FakeAudioOutput::addClip(std::string_view name, const PcmSound& sound) {
    const AudioClipId id = m_nextClip++;
    m_clips.emplace(id, Clip{std::string(name), sound});
    record("addClip(" + std::string(name) + ", " + std::to_string(sound.sampleRate) + " Hz, " +
           std::to_string(sound.channels) + " ch, " + std::to_string(sound.frameCount()) +
           " frames) -> " + std::to_string(id));
    return id;
}

void FakeAudioOutput::releaseClip(AudioClipId clip) {
    record("releaseClip(" + std::to_string(clip) + ")");
    m_clips.erase(clip);
}

AudioVoiceId FakeAudioOutput::startVoice(AudioClipId clip, float volume) {
    const AudioVoiceId id = m_clips.contains(clip) ? m_nextVoice++ : noAudioId;
    record("startVoice(" + std::to_string(clip) + ", " + volumeText(volume) + ") -> " +
           std::to_string(id));
    if (id != noAudioId) {
        m_voices.emplace(id, Voice{clip, volume, false});
    }
    return id;
}

void FakeAudioOutput::stopVoice(AudioVoiceId voice) {
    record("stopVoice(" + std::to_string(voice) + ")");
    if (const auto found = m_voices.find(voice); found != m_voices.end()) {
        found->second.stopped = true;
    }
}

void FakeAudioOutput::setVoiceVolume(AudioVoiceId voice, float volume) {
    record("setVoiceVolume(" + std::to_string(voice) + ", " + volumeText(volume) + ")");
    if (const auto found = m_voices.find(voice); found != m_voices.end()) {
        found->second.volume = volume;
    }
}

void FakeAudioOutput::stopAll() {
    record("stopAll()");
    for (auto& [id, voice] : m_voices) {
        voice.stopped = true;
    }
}

int FakeAudioOutput::runningVoiceCount() const {
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [this](const auto& entry) {
            return !entry.second.stopped && m_clips.contains(entry.second.clip);
        }));
}

}  // namespace zarvolt::platform
