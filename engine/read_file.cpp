#include "engine/read_file.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace zarvolt::engine {
namespace {

std::string named(std::string_view kind, const std::filesystem::path& file) {
    return kind.empty() ? file.string() : std::string(kind) + " file " + file.string();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

template <typename Bytes>
Result<Bytes> readWhole(const std::filesystem::path& file, std::string_view kind) {
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    std::error_code failed;
    // A folder opens too, and has no size to read.
    const std::uintmax_t size = in ? std::filesystem::file_size(file, failed) : 0;
    if (!in || failed) {
        return Failure{"cannot open " + named(kind, file)};
    }
    Bytes bytes(static_cast<std::size_t>(size), {});
    // Unbuffered, so the bytes go straight from the file into place.
    std::setvbuf(in.get(), nullptr, _IONBF, 0);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in.get());
    if (std::ferror(in.get())) {
        return Failure{"cannot read " + named(kind, file)};
    }
    // A file cut short since its size was taken gives what it holds.
    bytes.resize(got);
    return bytes;
}

}  // namespace

Result<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file,
                                                std::string_view kind) {
    return readWhole<std::vector<std::uint8_t>>(file, kind);
}

Result<std::string> readFileText(const std::filesystem::path& file, std::string_view kind) {
    return readWhole<std::string>(file, kind);
}

}  // namespace zarvolt::engine
