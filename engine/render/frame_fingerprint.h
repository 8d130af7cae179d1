#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace zarvolt::engine {

// A 64-bit FNV-1a hash of what a frame draws, value by value: two frames that draw the same
// pictures in the same places with the same tints come out equal.
class FrameFingerprint {
public:
    template <typename T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    void add(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            // -0 and 0 draw alike.
            addBits(std::bit_cast<std::uint32_t>(static_cast<float>(value) + 0.0f));
        } else {
            addBits(static_cast<std::uint64_t>(value));
        }
    }
    std::uint64_t value() const { return m_hash; }

private:
    void addBits(std::uint64_t bits) {
        constexpr std::uint64_t kPrime = 1099511628211u;
        for (int byte = 0; byte < 8; ++byte) {
            m_hash = (m_hash ^ ((bits >> (byte * 8)) & 0xffu)) * kPrime;
        }
    }

    std::uint64_t m_hash = 14695981039346656037u;
};

}  // namespace zarvolt::engine
