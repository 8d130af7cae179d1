#pragma once

#include <vector>

namespace zarvolt::platform {

// Decoded sound as the audio output takes it: interleaved float samples in [-1, 1].
struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    int frameCount() const {
        return channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
    }
    double lengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
    }
};

// The same sound at another rate and channel count: mono is copied to every channel, more
// channels are averaged down to mono, and the rate is changed by linear interpolation.
PcmSound convertPcm(const PcmSound& sound, int sampleRate, int channels);

}  // namespace zarvolt::platform
