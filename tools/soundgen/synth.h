#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zarvolt::tools {

inline constexpr int sampleRate = 22050;

// A value that changes over a sound's time, in seconds from its start.
using Curve = std::function<double(double)>;

Curve constant(double value);
// From `from` towards `to`, closing most of the gap within about three times `seconds`.
Curve glide(double from, double to, double seconds);
// A straight line from `from` to `to` over `seconds`, then `to`.
Curve line(double from, double to, double seconds);
// Rises linearly over `attack`, then falls exponentially with time constant `decay`.
Curve hit(double attack, double decay);
// A smooth swell from 0 up to 1 and back to 0 between `start` and `start + length`, peaking at
// `peakAt` (a fraction of the length).
Curve swell(double start, double length, double peakAt = 0.5);

// Deterministic noise, so the generated files are the same on every run.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_state(seed == 0 ? 0x9E3779B9u : seed) {}
    // Uniform in [-1, 1).
    double next();
    // `value` moved by up to `fraction` of itself either way.
    double vary(double value, double fraction) { return value * (1.0 + fraction * next()); }

private:
    std::uint32_t m_state;
};

enum class Filter { LowPass, HighPass, BandPass };
enum class Wave { Sine, Saw, Buzz };

// A mono buffer at `sampleRate`.
class Sound {
public:
    explicit Sound(double seconds);

    std::vector<float>& samples() { return m_samples; }
    const std::vector<float>& samples() const { return m_samples; }
    double seconds() const { return static_cast<double>(m_samples.size()) / sampleRate; }

    // Adds `other` scaled by `gain`, starting `at` seconds in; what runs past the end is cut.
    Sound& mix(const Sound& other, double at = 0.0, float gain = 1.0f);
    // Adds `count` copies, each `delay` later and `gain` times as loud as the one before.
    Sound& echo(double delay, float gain, int count);
    // Runs the samples through a filter whose corner follows `hz`.
    Sound& filter(Filter kind, const Curve& hz, double q = 0.707);
    // Soft saturation: louder parts are rounded off instead of clipped.
    Sound& saturate(double drive);
    // Scales to the given peak and fades the last few milliseconds to zero, so no sound ends
    // with a click.
    Sound& finish(float peak);

private:
    std::vector<float> m_samples;
};

// Filtered white noise shaped by `gain`.
Sound noise(double seconds, std::uint32_t seed, Filter kind, const Curve& hz, double q,
            const Curve& gain);
// An oscillator following `hz`, shaped by `gain`.
Sound tone(double seconds, const Curve& hz, const Curve& gain, Wave wave = Wave::Sine);

}  // namespace zarvolt::tools
