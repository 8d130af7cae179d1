#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/png.h"
#include "tools/picture_diff/picture_diff.h"

namespace {

constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kUnusable = 2;

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// picture_diff EXPECTED.png ACTUAL.png [MARKED.png]: compares two PNG files pixel for pixel, not
// byte for byte, so a change of encoder is no difference. Exit 0 when they are the same, 1 with
// one line saying where they differ (and the marked picture written), 2 when one cannot be read.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: picture_diff EXPECTED.png ACTUAL.png [MARKED.png]\n");
        return kUnusable;
    }
    const auto expected = zarvolt::engine::readPngFile(argv[1]);
    const auto actual = zarvolt::engine::readPngFile(argv[2]);
    for (const auto* picture : {&expected, &actual}) {
        if (!*picture) {
            std::fprintf(stderr, "picture_diff: %s: %s\n", argv[picture == &expected ? 1 : 2],
                         picture->error().c_str());
            return kUnusable;
        }
    }
    const auto difference = zarvolt::tools::differenceOf(*expected, *actual);
    if (!difference) {
        return kSame;
    }
    std::printf(
        "%s: %d pixels differ from %s, within x %d to %d, y %d to %d (%dx%d against %dx%d)\n",
        argv[2], difference->pixels, argv[1], difference->left, difference->right - 1,
        difference->top, difference->bottom - 1, actual->width, actual->height, expected->width,
        expected->height);
    if (argc == 4) {
        const auto marked =
            zarvolt::engine::encodePng(zarvolt::tools::markDifference(*expected, *actual));
        if (!marked || !writeFile(argv[3], *marked)) {
            std::fprintf(stderr, "picture_diff: cannot write %s\n", argv[3]);
        }
    }
    return kDifferent;
}
