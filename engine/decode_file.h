#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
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
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return Failure{"cannot open " + std::string(kind) + " file " + path.string()};
    }
    // Read in one call, at the size the file has when opened.
    const std::streamoff size = file.tellg();
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()))) {
        return Failure{"cannot read " + std::string(kind) + " file " + path.string()};
    }
    Result<T> decoded = decode(std::span<const std::uint8_t>(bytes));
    if (!decoded) {
        return Failure{path.string() + ": " + decoded.error()};
    }
    return decoded;
}

}  // namespace zarvolt::engine
