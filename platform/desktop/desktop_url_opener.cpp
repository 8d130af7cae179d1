/*
 * Hands web and mail addresses to the desktop's own opener as a separate process. openUrl first
 * checks the address with isOpenable, then gives a program name and the address to the launcher,
 * by default spawnDetached, which starts the process and keeps its pid for a later launch to
 * collect. A refusal and a failed start both end in an error log line; the caller gets no result.
 */
#include "platform/desktop/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

extern char** environ;

namespace zarvolt::platform {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The length test must come first: std::equal reads as many characters from the text as the
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which bytes above 127 are where char is
               // signed.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The address as a log line can show it: control characters would break the line.
std::string printable(std::string_view url) {
    std::string text(url);
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }, '?');
    return text;
}

// Children of earlier launches that have ended, so none stays a zombie for long.
void reapFinishedChildren(std::vector<pid_t>& children) {
    // waitpid gives 0 while the child still runs, so that pid stays; a collected pid or an error
    // (-1) takes it off the list.
    std::erase_if(children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(Log& log, Launcher launcher)
    : m_log(log), m_launcher(std::move(launcher)) {}

bool DesktopUrlOpener::isOpenable(std::string_view url) {
    const bool hasControlCharacter = std::any_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) != 0;
    });
    if (hasControlCharacter) {
        return false;
    }
    for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (startsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

void DesktopUrlOpener::openUrl(std::string_view url) {
    if (!isOpenable(url)) {
        m_log.error("UrlOpener: refused to open \"" + printable(url) +
                    "\"; only http, https and mailto addresses are opened");
        return;
    }
    std::string error;
    if (!m_launcher({"xdg-open", std::string(url)}, error)) {
        m_log.error("UrlOpener: cannot open \"" + std::string(url) + "\" (" + error + ")");
    }
}

bool DesktopUrlOpener::spawnDetached(const std::vector<std::string>& arguments,
                                     std::string& error) {
    // Per process, like the children themselves; main thread only.
    static std::vector<pid_t> children;
    reapFinishedChildren(children);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers borrow from `arguments`, which outlives the call; posix_spawnp does not
        // write through them.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // The error number is the return value, not errno, so it goes straight to strerror.
    if (const int failed = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ)) {
        error = "cannot start " + arguments.front() + ": " + std::strerror(failed);
        return false;
    }
    children.push_back(child);
    return true;
}

}  // namespace zarvolt::platform
