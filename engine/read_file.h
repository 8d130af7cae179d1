#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace zarvolt::engine {

// A whole file in one read, at the size it has when opened: reading through stream iterators
// costs a call a byte, which a scene naming a hundred pictures feels at every start. `kind`
// ("PNG") names what the file was meant to hold in the failure's line: "cannot open PNG file F".
Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file,
                                                std::string_view kind = {});
Result<std::string> readFileText(const std::filesystem::path& file, std::string_view kind = {});

// What `check` finds in the whole file; its failure's line starts with the file's name.
template <typename Checked, typename Check>
Result<Checked> checkFile(const std::filesystem::path& file, std::string_view kind,
                          const Check& check) {
    const Result<std::vector<std::uint8_t>> bytes = readFileBytes(file, kind);
    if (!bytes) {
        return Failure{bytes.error()};
    }
    Result<Checked> checked = check(*bytes);
    if (!checked) {
        return Failure{file.string() + ": " + checked.error()};
    }
    return checked;
}

}  // namespace zarvolt::engine
