#pragma once

#include <cstdint>
#include <random>

namespace zarvolt::engine {

// The engine's one random source. A test seeds it to make a run reproducible; the mapping from
// generator output to ranges is our own, so a seed gives the same values with every compiler.
class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : m_generator(seed) {}

    void seed(std::uint64_t seed) { m_generator.seed(seed); }
    // Uniform in [min, maxExclusive); min when the range is empty.
    int intRange(int min, int maxExclusive);
    // Uniform in [min, max], both ends included.
    float floatRange(float min, float max);
    // Uniform in [0, 1], both ends included.
    float value();

private:
    std::mt19937_64 m_generator;
};

}  // namespace zarvolt::engine
