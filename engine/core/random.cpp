#include "engine/core/random.h"

namespace zarvolt::engine {

int Random::intRange(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(m_generator() % span));
}

float Random::value() {
    // 24 bits: every step is exact in a float and both 0 and 1 can come out.
    constexpr std::uint64_t kSteps = 1u << 24;
    return static_cast<float>(m_generator() % (kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::floatRange(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace zarvolt::engine
