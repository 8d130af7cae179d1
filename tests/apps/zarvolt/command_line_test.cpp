/*
 * Checks parseCommandLine, whose result is a variant: filled CommandLineOptions when the run may
 * go on, or a CommandLineExit with a text and an exit code when it may not. Tables of argument
 * lists drive the tests. Accepted lists are compared with default options that a small function
 * has edited, and rejected ones with the exact message and exit code 2. Help also ends in a
 * CommandLineExit, but with code 0.
 */
#include "apps/zarvolt/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zarvolt::program {
namespace {

// The help test expects this path word for word in the usage text, so the two must change
// together.
const std::filesystem::path kDataFolder = "/home/someone/.local/share/zarvolt";

// The views refer to string literals in these tests, so they stay valid after the argument vector
// is gone.
CommandLine parse(std::vector<std::string_view> arguments) {
    return parseCommandLine(arguments, kDataFolder);
}

struct GoodCase {
    std::vector<std::string_view> arguments;
    std::function<void(CommandLineOptions&)> expect;  // what differs from the defaults
};

TEST(CommandLine, AcceptsEveryOptionInBothForms) {
    // A value may be the next argument or follow an equals sign. When an option is repeated the
    // last one counts: --fps 24 --fps 50 leaves 50. The larger seed is 2^64 - 1, the top of an
    // unsigned 64-bit number.
    const GoodCase cases[] = {
        {{}, [](CommandLineOptions&) {}},
        {{"--headless"}, [](CommandLineOptions& o) { o.headless = true; }},
        {{"--script", "run.script"}, [](CommandLineOptions& o) { o.script = "run.script"; }},
        {{"--script=a b.script"}, [](CommandLineOptions& o) { o.script = "a b.script"; }},
        {{"--shots", "out/tour"}, [](CommandLineOptions& o) { o.shots = "out/tour"; }},
        {{"--assets", "/opt/assets"}, [](CommandLineOptions& o) { o.assets = "/opt/assets"; }},
        {{"--data-dir=/tmp/z"}, [](CommandLineOptions& o) { o.dataDir = "/tmp/z"; }},
        {{"--lang", "ru"}, [](CommandLineOptions& o) { o.language = "ru"; }},
        {{"--lang=zh-TW"}, [](CommandLineOptions& o) { o.language = "zh-TW"; }},
        {{"--camera", "builtin"},
         [](CommandLineOptions& o) {
             // The reserved words leave the second field empty; it carries text just for a file's
             // path or a device's name.
             o.camera = CameraChoice{CameraSource::Builtin, ""};
         }},
        {{"--camera=test"},
         [](CommandLineOptions& o) {
             o.camera = CameraChoice{CameraSource::Test, ""};
         }},
        {{"--camera", "none"},
         [](CommandLineOptions& o) {
             o.camera = CameraChoice{CameraSource::None, ""};
         }},
        {{"--camera", "file:clip.mp4"},
         [](CommandLineOptions& o) {
             o.camera = CameraChoice{CameraSource::File, "clip.mp4"};
         }},
        {{"--camera=file:a=b.png"},
         [](CommandLineOptions& o) {
             // The first equals sign ends the option's name, so the value is file:a=b.png. Cutting
             // the file: prefix leaves a=b.png, with its own equals sign kept.
             o.camera = CameraChoice{CameraSource::File, "a=b.png"};
         }},
        {{"--camera", "HD Webcam C270"},
         [](CommandLineOptions& o) {
             // A value that is neither a reserved word nor starts with file: is taken as a device
             // name, spaces included.
             o.camera = CameraChoice{CameraSource::Device, "HD Webcam C270"};
         }},
        {{"--camera-facing", "front"},
         [](CommandLineOptions& o) { o.cameraFacing = CameraFacing::Front; }},
        {{"--camera-permission=denied"},
         [](CommandLineOptions& o) { o.cameraPermission = CameraPermission::Denied; }},
        {{"--camera-permission", "ask"},
         [](CommandLineOptions& o) { o.cameraPermission = CameraPermission::Ask; }},
        {{"--ads", "skip"}, [](CommandLineOptions& o) { o.ads = AdsAnswer::Skip; }},
        {{"--ads=fail"}, [](CommandLineOptions& o) { o.ads = AdsAnswer::Fail; }},
        {{"--ads", "nofill"}, [](CommandLineOptions& o) { o.ads = AdsAnswer::NoFill; }},
        {{"--size", "640x360"},
         [](CommandLineOptions& o) {
             o.size = {640, 360};
         }},
        {{"--size=1x8192"},
         [](CommandLineOptions& o) {
             // Both ends of the accepted range for a side; the rejection table tries 0 and 8193,
             // one step outside it.
             o.size = {1, 8192};
         }},
        {{"--fps", "30"}, [](CommandLineOptions& o) { o.fps = 30; }},
        {{"--fps=1000"}, [](CommandLineOptions& o) { o.fps = 1000; }},
        {{"--fps", "24", "--fps", "50"}, [](CommandLineOptions& o) { o.fps = 50; }},
        {{"--seed", "0"}, [](CommandLineOptions& o) { o.seed = 0; }},
        {{"--seed=18446744073709551615"},
         [](CommandLineOptions& o) { o.seed = 18446744073709551615u; }},
        {{"--headless", "--lang", "ja", "--size", "320x240"},
         [](CommandLineOptions& o) {
             o.headless = true;
             o.language = "ja";
             o.size = {320, 240};
         }},
    };
    for (const GoodCase& c : cases) {
        // A fresh default for each case keeps the edits of one case out of the next.
        CommandLineOptions expected;
        c.expect(expected);
        CommandLine parsed = parse(c.arguments);
        auto* options = std::get_if<CommandLineOptions>(&parsed);
        // The streamed text is evaluated on failure, when the variant holds the exit, so std::get
        // finds what it asks for.
        ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(parsed).text;
        // The first case has no arguments at all, so reading arguments[0] without this check would
        // go out of range.
        EXPECT_EQ(*options, expected) << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

TEST(CommandLine, AcceptsEachLanguageCode) {
    // Codes are matched with their case: zh-CN passes here, while zh-cn is refused in the
    // rejection table.
    for (std::string_view code :
         {"en", "ru", "de", "pt", "ja", "ko", "fr", "es", "uk", "zh", "zh-CN", "zh-TW"}) {
        CommandLine parsed = parse({"--lang", code});
        ASSERT_TRUE(std::holds_alternative<CommandLineOptions>(parsed)) << code;
        EXPECT_EQ(std::get<CommandLineOptions>(parsed).language, std::string(code));
    }
}

TEST(CommandLine, RejectsWithOneLineSayingWhatIsAccepted) {
    // Unknown options and stray arguments both end with this list. The whole message is compared,
    // so a new option has to be added here at the place where the parser prints it.
    const std::string options =
        "accepted: --help, --headless, --script, --shots, --assets, --data-dir, --lang, --camera, "
        "--camera-facing, --camera-permission, --ads, --share, --size, --fps, --seed";
    const std::string languages = "one of en, ru, de, pt, ja, ko, fr, es, uk, zh, zh-CN, zh-TW";
    // The x must be lower case and there must be two plain numbers: 1280X720, a leading space, a
    // minus sign and a third part are refused.
    const std::string sizes = "WxH with each side from 1 to 8192, e.g. 1280x720";
    // 99999999999 does not fit in 32 bits and must be refused like 1001, not wrapped into the
    // range.
    const std::string fps = "a whole number from 1 to 1000";
    // One more than the upper end, 18446744073709551616, would wrap to 0 in 64 bits, so the table
    // expects it to be refused.
    const std::string seeds = "a whole number from 0 to 18446744073709551615";
    // A missing value reads "got nothing" and an empty one, as in --script=, reads "got ''". In
    // --script --headless the next argument is an option, so the value counts as missing, yet in
    // --seed -1 the -1 is taken as the value and then refused. For --bogus=1 the message names the
    // option without its value.
    const struct {
        std::vector<std::string_view> arguments;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'; " + options},
        {{"--bogus=1"}, "unknown option '--bogus'; " + options},
        {{"-h"}, "unknown option '-h'; " + options},
        {{"run.script"}, "unexpected argument 'run.script'; " + options},
        {{"--headless=yes"}, "--headless expects no value, got 'yes'"},
        {{"--help=me"}, "--help expects no value, got 'me'"},
        {{"--script"}, "--script expects a script FILE, got nothing"},
        {{"--script", "--headless"}, "--script expects a script FILE, got nothing"},
        {{"--script="}, "--script expects a script FILE, got ''"},
        {{"--shots="}, "--shots expects a screenshot folder DIR, got ''"},
        {{"--assets="}, "--assets expects an asset folder DIR, got ''"},
        {{"--data-dir"}, "--data-dir expects a data folder DIR, got nothing"},
        {{"--lang", "xx"}, "--lang expects " + languages + ", got 'xx'"},
        {{"--lang=zh-cn"}, "--lang expects " + languages + ", got 'zh-cn'"},
        {{"--lang"}, "--lang expects " + languages + ", got nothing"},
        {{"--camera", "file:"},
         "--camera expects a device name, builtin, test, file:PATH or none, got 'file:'"},
        {{"--camera="}, "--camera expects a device name, builtin, test, file:PATH or none, got ''"},
        {{"--camera-facing", "up"}, "--camera-facing expects back or front, got 'up'"},
        {{"--camera-permission", "yes"},
         "--camera-permission expects granted, denied or ask, got 'yes'"},
        {{"--ads", "Finish"}, "--ads expects finish, skip, fail or nofill, got 'Finish'"},
        {{"--size", "1280"}, "--size expects " + sizes + ", got '1280'"},
        {{"--size", "1280X720"}, "--size expects " + sizes + ", got '1280X720'"},
        {{"--size", "0x720"}, "--size expects " + sizes + ", got '0x720'"},
        {{"--size", "1280x-720"}, "--size expects " + sizes + ", got '1280x-720'"},
        {{"--size", "8193x720"}, "--size expects " + sizes + ", got '8193x720'"},
        {{"--size", "1280x720x3"}, "--size expects " + sizes + ", got '1280x720x3'"},
        {{"--size", " 1280x720"}, "--size expects " + sizes + ", got ' 1280x720'"},
        {{"--fps", "0"}, "--fps expects " + fps + ", got '0'"},
        {{"--fps", "1001"}, "--fps expects " + fps + ", got '1001'"},
        {{"--fps", "29.97"}, "--fps expects " + fps + ", got '29.97'"},
        {{"--fps", "99999999999"}, "--fps expects " + fps + ", got '99999999999'"},
        {{"--fps"}, "--fps expects " + fps + ", got nothing"},
        {{"--seed", "-1"}, "--seed expects " + seeds + ", got '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed expects " + seeds + ", got '18446744073709551616'"},
        {{"--seed", "0x10"}, "--seed expects " + seeds + ", got '0x10'"},
        {{"--headless", "--fps", "60", "--ads", "maybe"},
         "--ads expects finish, skip, fail or nofill, got 'maybe'"},
    };
    for (const auto& c : cases) {
        CommandLine parsed = parse(c.arguments);
        auto* exit = std::get_if<CommandLineExit>(&parsed);
        ASSERT_NE(exit, nullptr) << c.message;
        // Code 2 tells a wrong command line from a request for help, which exits with 0.
        EXPECT_EQ(exit->exitCode, 2) << c.message;
        EXPECT_EQ(exit->text, "zarvolt: " + c.message);
        // The text was just compared with the table's message, so this also catches a line break
        // written into the table itself.
        EXPECT_EQ(exit->text.find('\n'), std::string::npos) << c.message;
    }
}

TEST(CommandLine, HelpPrintsEveryOptionAndExitsZero) {
    // Help wins over its neighbours: the valid --headless before it does not start a run, and the
    // unknown --bogus after it is not reported.
    CommandLine parsed = parse({"--headless", "--help", "--bogus"});
    auto* exit = std::get_if<CommandLineExit>(&parsed);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->exitCode, 0);
    EXPECT_EQ(exit->text, usageText(kDataFolder));
    // Looking for fragments leaves the layout of the help free to change. The last fragment shows
    // that the data folder handed to the parser is the one printed.
    for (std::string_view option :
         {"--headless", "--script FILE", "--shots DIR", "--assets DIR", "--data-dir DIR",
          "--lang CODE", "--camera SOURCE", "--camera-facing back|front",
          "--camera-permission granted|denied|ask", "--ads finish|skip|fail|nofill", "--size WxH",
          "--fps N", "--seed N",
          "Without --data-dir the data folder is /home/someone/.local/share/zarvolt."}) {
        EXPECT_NE(exit->text.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace zarvolt::program
