#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "apps/zarvolt/command_line.h"

// Any bytes as the program's arguments, one a line: options or one message with an exit code.
// Never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        arguments.push_back(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    const auto parsed = zarvolt::program::parseCommandLine(arguments, "/data");
    if (const auto* exit = std::get_if<zarvolt::program::CommandLineExit>(&parsed)) {
        if (exit->text.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
