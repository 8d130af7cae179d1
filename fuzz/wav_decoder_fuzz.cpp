#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/wav_decoder.h"

// Any bytes give a sound or a failure; nothing else (no crash, no read past the input). The check
// a clip gets when it is loaded agrees with the decoding it gets when it is first played: the same
// verdict, the same failure, the same length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto sound = zarvolt::engine::decodeWav(bytes);
    const auto length = zarvolt::engine::checkWav(bytes);
    if (sound.ok() && sound->samples.empty()) {
        __builtin_trap();
    }
    if (sound.ok() != length.ok()) {
        __builtin_trap();
    }
    if (!sound.ok() && sound.error() != length.error()) {
        __builtin_trap();
    }
    if (sound.ok() && *length != sound->lengthSeconds()) {
        __builtin_trap();
    }
    return 0;
}
