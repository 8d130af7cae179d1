/*
 * Checks which addresses DesktopUrlOpener passes on to xdg-open and how it reports the ones it
 * refuses or cannot launch. Most checks replace the launcher with a lambda that records the
 * arguments or reports a failure, so no browser is started. One test calls spawnDetached itself
 * and starts a real process.
 */
#include "platform/desktop/desktop_url_opener.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/fake/fake_log.h"

namespace zarvolt::platform {
namespace {

// An accepted address must reach the launcher unchanged as a single list element. That is why the
// case with spaces, a semicolon and $(reboot) counts as opened: nothing may split or rewrite it.
TEST(DesktopUrlOpener, OpensOnlyWebAndMailAddressesAsOneArgument) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/policy?lang=ru&x=1", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:someone@example.com", true},
        {"https://example.com/a b; rm -rf ~ $(reboot)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"smb://server/share", false},
        {"-https://example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/\nsecond line", false},
    };
    // The log and the launch list are new for each case, so the exact counts below belong to one
    // address.
    for (const Case& c : cases) {
        FakeLog log;
        std::vector<std::vector<std::string>> launched;
        DesktopUrlOpener opener(log, [&](const std::vector<std::string>& arguments, std::string&) {
            launched.push_back(arguments);
            // Reporting success keeps the log empty, so a line found there could only come from
            // the opener refusing an address.
            return true;
        });

        opener.openUrl(c.url);

        if (c.opened) {
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}))
                << c.url;
            EXPECT_TRUE(log.lines().empty()) << c.url;
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
            ASSERT_EQ(log.lines().size(), 1u) << c.url;
            EXPECT_EQ(log.lines()[0].level, FakeLog::Level::Error);
            // Matters for the address with a line break: even when the refusal mentions the
            // address, the message has to stay on one line.
            EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
        }
    }
}

// qemu's user-mode emulator runs posix_spawn's child as a fork with memory of its own, so an exec
// that fails there reaches the caller as a child that exits 127 instead of as an error. The arm64
// test preset says when the tests run under it.
TEST(DesktopUrlOpener, AProgramThatCannotStartIsAnError) {
    if (std::getenv("ZARVOLT_EMULATED") != nullptr) {
        GTEST_SKIP() << "posix_spawn cannot see a failed exec under qemu-user";
    }
    std::string error;
    // A true result means the program was started. The second call names a path that does not
    // exist, and the failure text must contain that path so a log reader can tell what was
    // missing.
    EXPECT_TRUE(DesktopUrlOpener::spawnDetached({"true"}, error));
    EXPECT_FALSE(
        DesktopUrlOpener::spawnDetached({"/nonexistent/xdg-open", "https://example.com"}, error));
    EXPECT_NE(error.find("/nonexistent/xdg-open"), std::string::npos) << error;
}

TEST(DesktopUrlOpener, AProgramThatCannotStartIsOneLogLine) {
    FakeLog log;
    // The launcher returns false and explains itself through its second parameter; the opener then
    // puts that text in parentheses after the address.
    DesktopUrlOpener opener(log, [](const std::vector<std::string>&, std::string& failure) {
        failure = "cannot start xdg-open: No such file or directory";
        return false;
    });
    opener.openUrl("https://example.com");
    EXPECT_EQ(log.lines(),
              (std::vector<FakeLog::Line>{
                  {FakeLog::Level::Error,
                   "UrlOpener: cannot open \"https://example.com\" (cannot start xdg-open: No such "
                   "file or directory)"}}));
}

}  // namespace
}  // namespace zarvolt::platform
