#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace zarvolt::engine {

// Eight bytes read or written as one word whose low byte is the first, whatever the processor's
// byte order, for code that works on several bytes of a stream at once with shifts and masks.
inline std::uint64_t loadLittle64(const std::uint8_t* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

inline void storeLittle64(std::uint8_t* at, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    std::memcpy(at, &word, 8);
}

}  // namespace zarvolt::engine
