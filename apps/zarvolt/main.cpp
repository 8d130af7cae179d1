#include <SDL.h>
#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "apps/zarvolt/asset_folder.h"
#include "apps/zarvolt/command_line.h"
#include "apps/zarvolt/program.h"
#include "apps/zarvolt/script.h"
#include "apps/zarvolt/script_runner.h"
#include "platform/desktop/data_folder.h"
#include "platform/desktop/data_folder_lock.h"
#include "platform/desktop/environment.h"
#include "platform/desktop/sdl_large_buffers.h"
#include "platform/program_folder.h"

using namespace zarvolt::program;

namespace {

constexpr int kExitFailure = 1;

// Camera frames, composites and screenshots are blocks of megabytes that come and go. glibc raises
// its mapping threshold to the size of every mapped block freed, after which such blocks land in
// the heap, where a freed one stays resident behind smaller live blocks: a fixed threshold keeps
// them mapped, so their memory goes back to the system when they go.
void keepLargeBlocksMapped() {
#ifdef M_MMAP_THRESHOLD
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

// SDL for the whole process; its subsystems are started by the parts that need them.
struct SdlSession {
    SdlSession() { SDL_Init(0); }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// Another run holds the data folder.
constexpr int kExitFolderInUse = 3;

int runProgram(const CommandLineOptions& options, const std::filesystem::path& assets,
               const Script* script) {
    SdlSession sdl;
    Program program(options, assets);
    if (!program.ok()) {
        return kExitFailure;
    }
    if (script == nullptr) {
        program.run();
        return 0;
    }
    ScriptRunner runner(program, std::cout);
    if (auto failure = runner.run(*script)) {
        std::cerr << *failure << "\n";
        return kExitFailure;
    }
    return 0;
}

// Makes the folder for a script's screenshots and names it in one line, so a person knows where
// to look; false (with the reason) when it cannot be made.
bool prepareShotsFolder(const std::filesystem::path& folder) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        std::cerr << "zarvolt: cannot make the screenshot folder " << folder.string() << ": "
                  << failed.message() << "\n";
        return false;
    }
    std::cerr << "zarvolt: screenshots go to "
              << std::filesystem::absolute(folder, failed).lexically_normal().string() << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    keepLargeBlocksMapped();
    zarvolt::platform::mapLargeSdlBuffersOnHugePages();
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    CommandLine commandLine = parseCommandLine(
        arguments,
        zarvolt::platform::dataFolder(std::nullopt, zarvolt::platform::systemEnvironment()));
    if (auto* exit = std::get_if<CommandLineExit>(&commandLine)) {
        (exit->exitCode == 0 ? std::cout : std::cerr) << exit->text << "\n";
        return exit->exitCode;
    }
    const auto& options = std::get<CommandLineOptions>(commandLine);
    std::error_code ignored;
    auto assets = findAssetFolder(options.assets, zarvolt::platform::executablePath(argv[0]),
                                  std::filesystem::current_path(ignored));
    if (auto* error = std::get_if<AssetFolderError>(&assets)) {
        std::cerr << error->message << "\n";
        // A bad --assets is a bad command line; finding no asset folder at all is not.
        return options.assets ? kExitUsageError : kExitFailure;
    }
    std::optional<ParsedScript> script;
    if (options.script) {
        script = loadScript(*options.script);
        if (auto* error = std::get_if<ScriptError>(&*script)) {
            std::cerr << error->message << "\n";
            return kExitUsageError;
        }
    }
    if (options.shots && script && !prepareShotsFolder(*options.shots)) {
        return kExitFailure;
    }
    // Held before anything opens the folder's files, for the whole run.
    CommandLineOptions held = options;
    held.dataDir =
        zarvolt::platform::dataFolder(options.dataDir, zarvolt::platform::systemEnvironment());
    std::filesystem::create_directories(*held.dataDir, ignored);
    auto lock = zarvolt::platform::DataFolderLock::acquire(*held.dataDir);
    if (auto* refused = std::get_if<std::string>(&lock)) {
        std::cerr << "zarvolt: " << *refused << "\n";
        return kExitFolderInUse;
    }
    return runProgram(held, std::get<std::filesystem::path>(assets),
                      script ? &std::get<Script>(*script) : nullptr);
}
