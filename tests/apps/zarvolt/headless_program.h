#pragma once

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "apps/zarvolt/program.h"
#include "apps/zarvolt/script.h"
#include "apps/zarvolt/script_runner.h"
#include "engine/core/scene.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::program {

// The real program, headless, on a temporary data folder and the repository's resources and
// templates without its scenes (or a test's own asset folder), drawing small frames; a test builds
// its scene in code and runs script text on it. A restart is a second program on the first one's
// data folder.
class HeadlessProgram {
public:
    explicit HeadlessProgram(WindowSize size = {320, 180},
                             const std::optional<std::filesystem::path>& assets = std::nullopt,
                             const std::optional<std::filesystem::path>& dataFolder = std::nullopt)
        : m_program(optionsFor(size, dataFolder ? *dataFolder : m_data.path()),
                    assets ? *assets : sceneFreeAssets()) {}

    Program& program() { return m_program; }
    engine::Scene& scene() { return m_program.engine().scenes().activeScene(); }
    const test::TempDir& dataFolder() const { return m_data; }

    // Runs the steps (they must parse) on the program; the failure line, if a step failed.
    std::optional<std::string> run(std::string_view steps) {
        ParsedScript parsed = parseScript(steps, "t.script");
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            return "does not parse: " + error->message;
        }
        return m_runner.run(std::get<Script>(parsed));
    }
    // What echo steps printed so far.
    std::string echoed() const { return m_echo.str(); }

    static std::filesystem::path repositoryAssets() {
        const char* folder = std::getenv("ZARVOLT_ASSETS");
        return folder != nullptr ? folder : "assets";
    }

private:
    // The shipped scenes would start before the test's own objects are built.
    std::filesystem::path sceneFreeAssets() const {
        for (const char* folder : {"resources", "templates"}) {
            std::filesystem::create_directory_symlink(
                std::filesystem::absolute(repositoryAssets() / folder), m_assets / folder);
        }
        return m_assets.path();
    }

    static CommandLineOptions optionsFor(WindowSize size, const std::filesystem::path& dataFolder) {
        CommandLineOptions options;
        options.headless = true;
        options.size = size;
        options.dataDir = dataFolder;
        options.camera = CameraChoice{CameraSource::None, ""};
        // A run with a script keeps its log lines for `expect log`.
        options.script = "t.script";
        return options;
    }

    test::TempDir m_data;
    test::TempDir m_assets;
    Program m_program;
    std::ostringstream m_echo;
    ScriptRunner m_runner{m_program, m_echo};
};

}  // namespace zarvolt::program
