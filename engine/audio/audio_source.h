#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/data/component_fields.h"
#include "platform/audio_output.h"

namespace zarvolt::engine {

// Plays its clip through the platform's audio output. Whether it is playing is kept on game time:
// each play lasts exactly the clip's length from the frame it started in, whatever the output does,
// so a run without a sound device (or the fake clock of a test) sees the same plays end.
class AudioSource : public Component {
public:
    // Plays the clip from its beginning whenever the source becomes enabled and active.
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // Stops what the source is playing.
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return m_volume; }
    // A gain in [0, 1]; applies to the plays in progress too.
    void setVolume(float volume);
    bool mute() const { return m_mute; }
    // A muted source goes on playing, silently (so it does while the run's AudioListener is
    // silenced).
    void setMute(bool mute);

    // From the beginning of the clip, stopping its play in progress first; one-shots go on.
    // Nothing happens without a clip or while the source is not active and enabled.
    void play();
    // Another play of the clip over whatever is playing, ending on its own.
    void playOneShot();
    // Ends every play of the source, one-shots included.
    void stop();
    // True while any play of the source, one-shots included, has not reached the clip's end.
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioListener;

    struct Play {
        platform::AudioVoiceId voice = platform::noAudioId;
        double endsAt = 0.0;
        bool oneShot = false;
    };

    void start(bool oneShot);
    void dropEndedPlays() const;
    void applyVolume();
    // Nothing while the source is muted or the run's listener is silenced.
    float audibleVolume() const;
    platform::AudioOutput* output() const;

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_mute = false;
    // Plays started and not yet known to have ended; ended ones are dropped when next looked at.
    mutable std::vector<Play> m_plays;
};

void declareFields(ComponentFields<AudioSource>& fields);

}  // namespace zarvolt::engine
