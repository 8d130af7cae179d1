#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/url_opener.h"

namespace zarvolt::platform {

// Opens http, https and mailto addresses with xdg-open, started directly from an argument list
// (never through a shell, so nothing in an address is interpreted) and not waited for. Any other
// scheme, or an address with control characters, is refused with a log line.
class DesktopUrlOpener : public UrlOpener {
public:
    // Starts a program from its argument list without waiting; false with `error` set when it
    // cannot be started.
    using Launcher =
        std::function<bool(const std::vector<std::string>& arguments, std::string& error)>;

    explicit DesktopUrlOpener(Log& log, Launcher launcher = spawnDetached);

    void openUrl(std::string_view url) override;

    static bool isOpenable(std::string_view url);
    // The default launcher: posix_spawnp, the finished children reaped at the next launch.
    static bool spawnDetached(const std::vector<std::string>& arguments, std::string& error);

private:
    Log& m_log;
    Launcher m_launcher;
};

}  // namespace zarvolt::platform
