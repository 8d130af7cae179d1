#pragma once

#include <string_view>

namespace zarvolt::platform {

// Opens an address in the host's browser or mail program. Addresses can come from text documents,
// so a backend opens only http, https and mailto addresses and refuses others with a log line.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(std::string_view url) = 0;
};

}  // namespace zarvolt::platform
