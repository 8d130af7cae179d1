#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "tests/support/temp_dir.h"

namespace zarvolt::fuzz {

// A folder of the fuzzing process under the system's temporary folder, made on first use and
// removed with everything in it when the process exits: libFuzzer ends a run that reaches its time
// or run limit with exit(), which destroys this static. A crash or a timeout ends with _Exit and
// leaves it; scripts/fuzz.sh gives each run a temporary folder of its own and removes that too.
inline const std::filesystem::path& processFolder() {
    static const test::TempDir folder("zarvolt-fuzz");
    return folder.path();
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input cut in two at the first "\n--\n": a file and its companion (a PNG and its sidecar).
inline std::pair<std::string_view, std::string_view> splitInTwo(std::string_view input) {
    constexpr std::string_view separator = "\n--\n";
    const std::size_t at = input.find(separator);
    if (at == std::string_view::npos) {
        return {input, {}};
    }
    return {input.substr(0, at), input.substr(at + separator.size())};
}

}  // namespace zarvolt::fuzz
