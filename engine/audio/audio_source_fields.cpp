/*
 * Registers AudioSource's members by name: playOnAwake as a plain field, clip, volume and mute
 * through getter and setter so that a write runs the setter, and three methods as callable
 * operations.
 */
#include "engine/audio/audio_source.h"
#include "engine/data/field_declarations.h"

namespace zarvolt::engine {

void declareFields(ComponentFields<AudioSource>& fields) {
    fields.field("playOnAwake", &AudioSource::playOnAwake)
        .property("clip", &AudioSource::clip, &AudioSource::setClip)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("mute", &AudioSource::mute, &AudioSource::setMute)
        .operation("play", &AudioSource::play)
        .operation("playOneShot", &AudioSource::playOneShot)
        .operation("stop", &AudioSource::stop);
}

}  // namespace zarvolt::engine
