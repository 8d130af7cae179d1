#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/json_document.h"
#include "engine/data/plain_json_reader.h"
#include "tests/support/json_event_recording.h"

// Any bytes as a JSON file: the plain reader either leaves them to the full reader or makes
// exactly the full reader's calls (the same values of the same kinds in the same order, numbers
// to the bit), and a document reads, or fails to, as the full reader does.
namespace zarvolt::engine {
namespace {

int readBoth(std::string_view text) {
    test::JsonEventRecording full;
    const bool fullRead = nlohmann::json::sax_parse(text, &full);
    test::JsonEventRecording plain;
    if (PlainJsonReader(text, plain).read() && (!fullRead || plain.calls != full.calls)) {
        __builtin_trap();
    }
    const Result<JsonDocument> document = JsonDocument::parse(text);
    if (document.ok() != fullRead || (!document && document.error().empty())) {
        __builtin_trap();
    }
    return 0;
}

}  // namespace
}  // namespace zarvolt::engine

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zarvolt::engine::readBoth(std::string_view(reinterpret_cast<const char*>(data), size));
}
