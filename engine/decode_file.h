#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace zarvolt::engine {

// Reads a whole file and decodes it; a failure names the file, and `kind` ("PNG", "WAV") says what
// it was meant to hold when it cannot be opened.
template <typename T, typename Decode>
Result<T> decodeFile(const std::filesystem::path& path, std::string_view kind, Decode decode) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Failure{"cannot open " + std::string(kind) + " file " + path.string()};
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    Result<T> decoded = decode(std::span<const std::uint8_t>(bytes));
    if (!decoded) {
        return Failure{path.string() + ": " + decoded.error()};
    }
    return decoded;
}

}  // namespace zarvolt::engine
