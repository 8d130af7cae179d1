#include <zlib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/file_checks.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "fuzz/fuzz_folder.h"
#include "platform/fake/fake_log.h"

// Any bytes as the lines of a checked-files record, its checksum made right, "@" standing for the
// fuzzing folder: a picture and a sound the record may name load, with a size and a length a check
// could give, and one line a file at the most; the record written in its place serves the next
// start silently with the same findings. Never a crash, a leak or undefined behaviour.
namespace zarvolt::fuzz {
namespace {

// The app's own files, copied with a fixed time long past that seeds can name: -5,000,000,000 s
// on the file clock, whose epoch libstdc++ sets in 2174.
struct Files {
    Files() {
        const std::filesystem::path assets = std::getenv("ZARVOLT_ASSETS");
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(assets / "resources/sprites/ui/buttons/dot_on.png", picture);
        std::filesystem::copy_file(assets / "resources/sound/reload.wav", sound);
        for (const std::filesystem::path& file : {picture, sound}) {
            std::filesystem::last_write_time(
                file, std::filesystem::file_time_type(std::chrono::seconds(-5'000'000'000)));
        }
    }

    std::filesystem::path folder = processFolder() / "checked";
    std::filesystem::path picture = folder / "p.png";
    std::filesystem::path sound = folder / "s.wav";
    std::filesystem::path record = folder / "cache" / "checked-files";
};

std::string recordOf(std::string_view lines, const std::string& folder) {
    std::string body = "zarvolt file checks 1\n";
    for (const char c : lines) {
        body += c == '@' ? folder : std::string(1, c);
    }
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return body + "end " + std::to_string(crc) + "\n";
}

struct Loaded {
    engine::RectF rect;
    double length = 0;
    bool operator==(const Loaded&) const = default;
};

Loaded load(const Files& files, platform::FakeLog& log) {
    const engine::FileChecks checks(files.record, log);
    const auto sprite = engine::loadSprite(files.picture, "p", nullptr, &checks);
    const auto clip = engine::loadAudioClip(files.sound, &checks);
    if (!sprite || !clip || !engine::checkPngCouldGive(sprite->rect.width, sprite->rect.height) ||
        !((*clip)->length() >= 0)) {
        __builtin_trap();
    }
    return {sprite->rect, (*clip)->length()};
}

}  // namespace
}  // namespace zarvolt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvolt;
    static const fuzz::Files files;
    const std::string_view lines(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(files.record, fuzz::recordOf(lines, files.folder.string()));

    platform::FakeLog log;
    const fuzz::Loaded first = fuzz::load(files, log);
    if (log.lines().size() > 2) {
        __builtin_trap();
    }
    log.clear();
    if (fuzz::load(files, log) != first || !log.lines().empty()) {
        __builtin_trap();
    }
    return 0;
}
