#include "apps/zarvolt/command_line.h"
#include "apps/zarvolt/script.h"

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

using namespace zarvolt::program;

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
    std::puts("zarvolt: the app is not built yet.");
    return 0;
}
