#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/picture_cache.h"
#include "engine/render/png.h"
#include "fuzz/fuzz_folder.h"
#include "platform/fake/fake_log.h"
#include "tests/support/temp_dir.h"

// Any bytes as damage to a good entry of the picture cache: the first byte cuts the entry short
// (128 and up: to that share of its length), the rest is XORed over it from its start and grows it
// where it runs past its end. The cache gives the picture its PNG holds, whatever the entry holds,
// with one line at the most, and the entry it writes in its place serves the next start silently.
// Never a crash, a leak or a wrong picture.
namespace zarvolt::fuzz {
namespace {

struct Source {
    Source() {
        picture.width = 2;
        picture.height = 2;
        picture.rgba = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 128, 10, 11, 12, 0};
        const auto png = engine::encodePng(picture);
        if (!png) {
            __builtin_trap();
        }
        writeFile(file, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
        platform::FakeLog log;
        const engine::PictureCache cache(folder, log);
        if (!cache.decode(file)) {
            __builtin_trap();
        }
        goodEntry = test::readFile(cache.entryFor(file));
    }

    std::filesystem::path file = processFolder() / "picture.png";
    std::filesystem::path folder = processFolder() / "cache";
    platform::PixelImage picture;
    std::string goodEntry;
};

std::string damaged(std::string entry, std::string_view damage) {
    if (damage.empty()) {
        return entry;
    }
    const auto cut = static_cast<std::uint8_t>(damage[0]);
    if (cut >= 128) {
        entry.resize(entry.size() * (cut - 128u) / 128u);
    }
    damage.remove_prefix(1);
    if (damage.size() > entry.size()) {
        entry.resize(damage.size(), '\0');
    }
    for (std::size_t i = 0; i < damage.size(); ++i) {
        entry[i] = static_cast<char>(entry[i] ^ damage[i]);
    }
    return entry;
}

bool isThePicture(const engine::Result<platform::PixelImage>& decoded,
                  const platform::PixelImage& picture) {
    return decoded && decoded->width == picture.width && decoded->height == picture.height &&
           decoded->rgba == picture.rgba;
}

}  // namespace
}  // namespace zarvolt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt;
    static const fuzz::Source source;
    const std::string_view damage(reinterpret_cast<const char*>(data), size);
    platform::FakeLog log;
    const engine::PictureCache cache(source.folder, log);
    fuzz::writeFile(cache.entryFor(source.file), fuzz::damaged(source.goodEntry, damage));

    if (!fuzz::isThePicture(cache.decode(source.file), source.picture) || log.lines().size() > 1) {
        __builtin_trap();
    }
    log.clear();
    if (!fuzz::isThePicture(cache.decode(source.file), source.picture) || !log.lines().empty()) {
        __builtin_trap();
    }
    return 0;
}
