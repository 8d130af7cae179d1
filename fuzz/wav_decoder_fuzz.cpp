#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/wav_decoder.h"

// Any bytes give a sound or a failure; nothing else (no crash, no read past the input).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto sound = zarvolt::engine::decodeWav(std::span<const std::uint8_t>(data, size));
    if (sound.ok() && sound->samples.empty()) {
        __builtin_trap();
    }
    return 0;
}
