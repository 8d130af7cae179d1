/*
 * Stores the silenced flag before the sources reapply their volumes, because each of them reads it
 * back to compute its gain.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace zarvolt::engine {

void AudioListener::setSilenced(bool silenced) {
    if (silenced == m_silenced) {
        return;
    }
    m_silenced = silenced;
    for (AudioSource* source : m_engine.findComponents<AudioSource>(true)) {
        source->applyVolume();
    }
}

}  // namespace zarvolt::engine
