/*
 * Renders the app's clips and writes them as WAV files, listing each with its length; exits with 0
 * on success, 1 on a failed write and 2 on wrong usage.
 */
#include <cstdio>
#include <filesystem>

#include "tools/soundgen/sounds.h"
#include "tools/soundgen/wav_writer.h"

// soundgen <folder>: writes every clip of the app into the folder as <name>.wav.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error is not examined here: without a folder, the first write fails and reports it.
    std::filesystem::create_directories(folder, error);
    for (const zarvolt::tools::NamedSound& named : zarvolt::tools::allSounds()) {
        const std::filesystem::path path = folder / (named.name + ".wav");
        if (!zarvolt::tools::writeWav16Mono(path, zarvolt::tools::sampleRate,
                                            named.sound.samples())) {
            // Stops at the first failure; files written before it stay.
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s  %.2f s\n", path.c_str(), named.sound.seconds());
    }
    return 0;
}
