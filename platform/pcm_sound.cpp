/*
 * Changes rate and channel count in one pass over the output frames. For each frame convertPcm
 * finds a fractional source position, has channelSample fetch the two neighbouring frames in the
 * wanted channel layout, and blends them by distance.
 */
#include "platform/pcm_sound.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace zarvolt::platform {
namespace {

// One output channel's sample of a frame, taken from the source's channels.
float channelSample(const PcmSound& sound, int frame, int channel, int outChannels) {
    const float* source = &sound.samples[static_cast<std::size_t>(frame) * sound.channels];
    if (sound.channels == 1) {
        return source[0];
    }
    if (outChannels == 1) {
        float sum = 0.0f;
        for (int c = 0; c < sound.channels; ++c) {
            sum += source[c];
        }
        return sum / static_cast<float>(sound.channels);
    }
    // Nothing is mixed here: stereo to four channels takes source channels 0, 1, 1, 1, and going
    // from six to two keeps the first two.
    return source[std::min(channel, sound.channels - 1)];
}

}  // namespace

PcmSound convertPcm(const PcmSound& sound, int sampleRate, int channels) {
    assert(sampleRate > 0 && channels > 0 && "convertPcm needs a positive rate and channel count");
    PcmSound converted{sampleRate, channels, {}};
    const int inFrames = sound.frameCount();
    // Repeats the assert's conditions because NDEBUG builds drop it; the result then has the
    // requested format but no samples.
    if (inFrames == 0 || sound.sampleRate <= 0 || sampleRate <= 0 || channels <= 0) {
        return converted;
    }
    const double step = static_cast<double>(sound.sampleRate) / sampleRate;
    const auto outFrames = static_cast<int>(
        std::llround(static_cast<double>(inFrames) * sampleRate / sound.sampleRate));
    converted.samples.resize(static_cast<std::size_t>(outFrames) * channels);
    for (int frame = 0; frame < outFrames; ++frame) {
        const double position = frame * step;
        const int before = std::min(static_cast<int>(position), inFrames - 1);
        // Clamping holds the last frame at the end: 4 frames from 22050 to 44100 Hz give 8, and
        // frame 7 at position 3.5 blends source frame 3 with itself.
        const int after = std::min(before + 1, inFrames - 1);
        const auto weight = static_cast<float>(position - before);
        for (int c = 0; c < channels; ++c) {
            const float a = channelSample(sound, before, c, channels);
            const float b = channelSample(sound, after, c, channels);
            converted.samples[static_cast<std::size_t>(frame) * channels + c] =
                a + (b - a) * weight;
        }
    }
    return converted;
}

}  // namespace zarvolt::platform
