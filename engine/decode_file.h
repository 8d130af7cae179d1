#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/read_file.h"
#include "engine/result.h"

namespace zarvolt::engine {

// Reads a whole file and decodes it; a failure names the file, and `kind` ("PNG", "WAV") says what
// it was meant to hold when it cannot be opened.
template <typename T, typename Decode>
Result<T> decodeFile(const std::filesystem::path& path, std::string_view kind, Decode decode) {
    Result<std::vector<std::uint8_t>> bytes = readFileBytes(path, kind);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    Result<T> decoded = decode(std::span<const std::uint8_t>(*bytes));
    if (!decoded) {
        return Failure{path.string() + ": " + decoded.error()};
    }
    return decoded;
}

}  // namespace zarvolt::engine
