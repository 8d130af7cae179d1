#pragma once

#include <string>

namespace zarvolt::engine {

// A built-in text resource (the localization XML, a policy text), as its file's bytes.
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace zarvolt::engine
