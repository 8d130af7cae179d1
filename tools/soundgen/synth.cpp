/*
 * Makes mono sounds from oscillators or filtered noise, one sample at a time. `tone` and `noise`
 * build a new buffer and read their `Curve` arguments per frame, with the frame index turned into
 * seconds. The `Sound` methods then change the buffer in place and return it, so calls chain and
 * their order matters. `finish` belongs last, since a later `mix` or `echo` could raise the peak
 * again or fill the faded end.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvolt::tools {
namespace {

constexpr double pi = std::numbers::pi;

// A second-order section after the well-known audio-cookbook formulas.
class Biquad {
public:
    // Replaces only the coefficients and keeps the sample history, so the corner can move on every
    // sample without a jump. The clamp tops out at 9922.5 Hz, below half the sample rate, which
    // keeps `alpha` positive for a positive `q`.
    void set(Filter kind, double hz, double q) {
        const double w = 2.0 * pi * std::clamp(hz, 10.0, sampleRate * 0.45) / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double cosW = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case Filter::LowPass:
                b0 = b2 = (1.0 - cosW) / 2.0;
                b1 = 1.0 - cosW;
                break;
            case Filter::HighPass:
                b0 = b2 = (1.0 + cosW) / 2.0;
                b1 = -(1.0 + cosW);
                break;
            case Filter::BandPass:
                b0 = alpha;
                b2 = -alpha;
                break;
        }
        const double a0 = 1.0 + alpha;
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = -2.0 * cosW / a0;
        m_a2 = (1.0 - alpha) / a0;
    }

    double process(double x) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 0, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

double timeOf(std::size_t frame) {
    return static_cast<double>(frame) / sampleRate;
}

}  // namespace

Curve constant(double value) {
    return [value](double) { return value; };
}

Curve glide(double from, double to, double seconds) {
    return [=](double t) { return to + (from - to) * std::exp(-t / seconds); };
}

Curve line(double from, double to, double seconds) {
    return [=](double t) { return t >= seconds ? to : from + (to - from) * t / seconds; };
}

Curve hit(double attack, double decay) {
    return [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); };
}

Curve swell(double start, double length, double peakAt) {
    return [=](double t) {
        const double x = (t - start) / length;
        if (x <= 0.0 || x >= 1.0) {
            return 0.0;
        }
        // Maps the peak to phase 0.5, where the sine is 1. With `peakAt` 0.25, x = 0.125 gives
        // phase 0.25 and x = 0.625 gives 0.75, both a level of 0.5.
        const double phase =
            x < peakAt ? x / peakAt * 0.5 : 0.5 + (x - peakAt) / (1.0 - peakAt) * 0.5;
        const double s = std::sin(pi * phase);
        return s * s;
    };
}

// A xorshift step would stay at zero forever from a zero state, which is why the constructor
// replaces seed 0.
double Random::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<double>(m_state) / 2147483648.0 - 1.0;
}

Sound::Sound(double seconds)
    : m_samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

Sound& Sound::mix(const Sound& other, double at, float gain) {
    const auto offset = static_cast<std::size_t>(std::lround(at * sampleRate));
    for (std::size_t i = 0; i < other.m_samples.size() && offset + i < m_samples.size(); ++i) {
        m_samples[offset + i] += other.m_samples[i] * gain;
    }
    return *this;
}

Sound& Sound::echo(double delay, float gain, int count) {
    // The copy keeps `mix` from reading samples it has just written, which would echo the echoes.
    // A `gain` of 0.5 gives levels 0.5, 0.25, 0.125. The buffer does not grow, so its length must
    // already leave room for the tail.
    const Sound dry = *this;
    float level = gain;
    for (int i = 1; i <= count; ++i) {
        mix(dry, delay * i, level);
        level *= gain;
    }
    return *this;
}

Sound& Sound::filter(Filter kind, const Curve& hz, double q) {
    Biquad biquad;
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        biquad.set(kind, hz(timeOf(i)), q);
        m_samples[i] = static_cast<float>(biquad.process(m_samples[i]));
    }
    return *this;
}

Sound& Sound::saturate(double drive) {
    for (float& sample : m_samples) {
        // Dividing by tanh(drive) keeps ±1 at ±1; `drive` must not be zero. With a drive of 2, 0.5
        // rises to about 0.79.
        sample = static_cast<float>(std::tanh(sample * drive) / std::tanh(drive));
    }
    return *this;
}

Sound& Sound::finish(float peak) {
    float loudest = 0.0f;
    for (const float sample : m_samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent buffer gets scale 0 instead of a division by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    // 110 frames, about 5 ms, or the whole sound if it is shorter.
    const std::size_t fade = std::min<std::size_t>(m_samples.size(), sampleRate / 200);
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        const std::size_t left = m_samples.size() - i;
        const float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
        m_samples[i] *= scale * tail;
    }
    return *this;
}

Sound noise(double seconds, std::uint32_t seed, Filter kind, const Curve& hz, double q,
            const Curve& gain) {
    Sound sound(seconds);
    Random random(seed);
    for (float& sample : sound.samples()) {
        sample = static_cast<float>(random.next());
    }
    // Filtering comes before the gain so that the filter's ringing does not blur the envelope's
    // attack.
    sound.filter(kind, hz, q);
    for (std::size_t i = 0; i < sound.samples().size(); ++i) {
        sound.samples()[i] *= static_cast<float>(gain(timeOf(i)));
    }
    return sound;
}

Sound tone(double seconds, const Curve& hz, const Curve& gain, Wave wave) {
    Sound sound(seconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < sound.samples().size(); ++i) {
        const double t = timeOf(i);
        double value = 0.0;
        switch (wave) {
            case Wave::Sine:
                value = std::sin(2.0 * pi * phase);
                break;
            case Wave::Saw:
                value = 2.0 * phase - 1.0;
                break;
            case Wave::Buzz:
                value = std::tanh(4.0 * std::sin(2.0 * pi * phase));
                break;
        }
        sound.samples()[i] = static_cast<float>(value * gain(t));
        // Phase counts cycles and is summed step by step, so a changing pitch bends smoothly; 441
        // Hz adds 0.02 per frame. The wrap to below 1 is what makes the saw jump back.
        phase += hz(t) / sampleRate;
        phase -= std::floor(phase);
    }
    return sound;
}

}  // namespace zarvolt::tools
