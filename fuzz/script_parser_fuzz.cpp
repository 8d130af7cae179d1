#include "apps/zarvolt/script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes make a script or one error line, never a crash; a parsed script's every step keeps a
// line of the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = zarvolt::program::parseScript(text, "fuzz.script");
    if (auto* script = std::get_if<zarvolt::program::Script>(&parsed)) {
        for (const auto& step : script->steps) {
            int line = zarvolt::program::lineOf(step);
            if (line < 1 || static_cast<std::size_t>(line) > size) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
