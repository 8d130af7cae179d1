#include "apps/zarvolt/command_line.h"
#include "apps/zarvolt/script.h"

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

using namespace zarvolt::program;

namespace {

// Until the app exists: one second of game time of the engine on an empty scene, headless.
void runEmptyEngine() {
    zarvolt::platform::VirtualClock clock;
    zarvolt::platform::Services services;
    services.clock = &clock;
    zarvolt::engine::Engine engine(services);
    while (engine.time().gameTime() < 1.0) {
        engine.step();
    }
    std::printf("zarvolt: the engine ran %lld frames headless; the app is not built yet.\n",
                static_cast<long long>(engine.time().frameCount()));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    CommandLine commandLine = parseCommandLine(arguments);
    if (auto* exit = std::get_if<CommandLineExit>(&commandLine)) {
        (exit->exitCode == 0 ? std::cout : std::cerr) << exit->text << "\n";
        return exit->exitCode;
    }
    const auto& options = std::get<CommandLineOptions>(commandLine);
    if (options.script) {
        ParsedScript script = loadScript(*options.script);
        if (auto* error = std::get_if<ScriptError>(&script)) {
            std::cerr << error->message << "\n";
            return kExitUsageError;
        }
    }
    runEmptyEngine();
    return 0;
}
