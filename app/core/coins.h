#pragma once

#include <cstdint>
#include <limits>

namespace zarvolt::app {

// The coin count only grows; at the top of its 32 bits it stays there rather than wrapping to a
// negative count that would then be stored.
constexpr std::int32_t addCoins(std::int32_t count, std::int32_t amount) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    if (amount > 0 && count > most - amount) {
        return most;
    }
    if (amount < 0 && count < least - amount) {
        return least;
    }
    return count + amount;
}

}  // namespace zarvolt::app
