/*
 * Works out the folders for lasting and for disposable files from the environment, falling back to
 * the home folder when no absolute XDG path is set. It only builds paths: nothing here creates a
 * folder or checks that one exists.
 */
#include "platform/desktop/data_folder.h"

#include <pwd.h>
#include <unistd.h>

namespace zarvolt::platform {

namespace {

std::filesystem::path homeFolder(const Environment& environment) {
    if (const std::optional<std::string> home = environment("HOME"); home && !home->empty()) {
        return *home;
    }
    // An unset or empty HOME falls through to the account's entry in the user database.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        return user->pw_dir;
    }
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing, so a deleted working
    // directory yields ".".
    std::filesystem::path current = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : current;
}

}  // namespace

std::filesystem::path dataFolder(const std::optional<std::filesystem::path>& override,
                                 const Environment& environment) {
    // The override is taken as given, even when it is relative.
    if (override) {
        return *override;
    }
    if (const std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
        dataHome && std::filesystem::path(*dataHome).is_absolute()) {
        return std::filesystem::path(*dataHome) / "zarvolt";
    }
    return homeFolder(environment) / ".local" / "share" / "zarvolt";
}

std::filesystem::path cacheFolder(const Environment& environment) {
    if (const std::optional<std::string> cacheHome = environment("XDG_CACHE_HOME");
        cacheHome && std::filesystem::path(*cacheHome).is_absolute()) {
        return std::filesystem::path(*cacheHome) / "zarvolt";
    }
    return homeFolder(environment) / ".cache" / "zarvolt";
}

}  // namespace zarvolt::platform
