#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace zarvolt::fuzz {

// A folder of the fuzzing process under the system's temporary folder, made on first use and
// removed with everything in it when the process exits (libFuzzer ends a timed run with exit()).
inline const std::filesystem::path& processFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zarvolt-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(processFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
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
