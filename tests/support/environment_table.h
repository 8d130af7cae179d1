#pragma once

#include <map>
#include <string>

#include "platform/desktop/environment.h"

namespace zarvolt::test {

// An environment made of the given variables only.
inline platform::Environment environmentTable(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
}

}  // namespace zarvolt::test
