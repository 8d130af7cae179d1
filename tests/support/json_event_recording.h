#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zarvolt::test {

// Every call a JSON reader makes to its events, one line each, so two readings compare as two
// lists: numbers by kind and exact value (a float by its bits and as written), strings byte for
// byte, members in order with their duplicates.
class JsonEventRecording {
public:
    bool null() { return add("null"); }
    bool boolean(bool value) { return add(value ? "true" : "false"); }
    bool number_integer(std::int64_t value) { return add("int " + std::to_string(value)); }
    bool number_unsigned(std::uint64_t value) { return add("uint " + std::to_string(value)); }
    bool number_float(double value, std::string_view written) {
        char bits[32];
        std::snprintf(bits, sizeof bits, "%a", value);
        return add("float " + std::string(bits) + " as " + std::string(written));
    }
    bool string(std::string_view value) { return add("string \"" + std::string(value) + "\""); }
    bool binary(nlohmann::json::binary_t&) { return add("binary"); }
    bool key(std::string_view value) { return add("key \"" + std::string(value) + "\""); }
    bool start_object(std::size_t) { return add("{"); }
    bool end_object() { return add("}"); }
    bool start_array(std::size_t) { return add("["); }
    bool end_array() { return add("]"); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        add(std::string("error ") + error.what());
        return false;
    }

    std::vector<std::string> calls;

private:
    bool add(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
};

}  // namespace zarvolt::test
