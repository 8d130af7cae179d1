/*
 * Turns the program's arguments into CommandLineOptions, or into an exit code with a text to
 * print. Everything rests on the table kOptions: parseCommandLine looks each word up there, finds
 * its value after '=' or in the next word, and hands it to the entry's apply function, which
 * checks and stores it. The first problem ends the parse, so options are returned only when every
 * word was accepted. An option given twice keeps its last value. The same table supplies the usage
 * text and the error messages.
 */
#include "apps/zarvolt/command_line.h"

#include "apps/zarvolt/parse_number.h"

#include <algorithm>
#include <utility>

namespace zarvolt::program {
namespace {

// These limits are also written out in the texts of --size and --fps, so change both together.
constexpr int kLargestSide = 8192;
constexpr int kHighestFps = 1000;

// A function template cannot deduce T from a plain array through this span, which is why callers
// name it, as in choose<AdsAnswer>.
template <typename T>
using Choices = std::span<const std::pair<std::string_view, T>>;

// Matches the whole word, case included. On failure `chosen` keeps the value it had, so a default
// survives.
template <typename T>
bool choose(std::string_view value, Choices<T> choices, T& chosen) {
    auto found = std::ranges::find(choices, value, &std::pair<std::string_view, T>::first);
    if (found == choices.end()) {
        return false;
    }
    chosen = found->second;
    return true;
}

// isLanguageCode splits this text at a comma and one space, and the help and the error message
// print it as it stands, so keep that separator.
constexpr std::string_view kLanguageCodes = "en, ru, de, pt, ja, ko, fr, es, uk, zh, zh-CN, zh-TW";

constexpr std::pair<std::string_view, CameraFacing> kFacings[] = {{"back", CameraFacing::Back},
                                                                  {"front", CameraFacing::Front}};

constexpr std::pair<std::string_view, CameraPermission> kPermissions[] = {
    {"granted", CameraPermission::Granted},
    {"denied", CameraPermission::Denied},
    {"ask", CameraPermission::Ask}};

// Read both ways, from name to answer and back, so each answer needs one name here.
constexpr std::pair<std::string_view, AdsAnswer> kAdsAnswers[] = {{"finish", AdsAnswer::Finish},
                                                                  {"skip", AdsAnswer::Skip},
                                                                  {"fail", AdsAnswer::Fail},
                                                                  {"nofill", AdsAnswer::NoFill}};

constexpr std::pair<std::string_view, ShareAnswer> kShareAnswers[] = {
    {"close", ShareAnswer::Close},
    {"copy", ShareAnswer::CopyText},
    {"open", ShareAnswer::OpenPicture},
    {"folder", ShareAnswer::ShowInFolder}};
}  // namespace

// The result points at the literal text in the table and stays valid for the whole run; a value
// not listed gives an empty view.
std::string_view adsAnswerName(AdsAnswer answer) {
    for (const auto& [name, value] : kAdsAnswers) {
        if (value == answer) {
            return name;
        }
    }
    return {};
}

std::optional<AdsAnswer> adsAnswerNamed(std::string_view name) {
    for (const auto& [known, value] : kAdsAnswers) {
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

namespace {

constexpr std::pair<std::string_view, CameraSource> kCameraKeywords[] = {
    {"builtin", CameraSource::Builtin}, {"test", CameraSource::Test}, {"none", CameraSource::None}};

constexpr std::string_view kFilePrefix = "file:";

// An empty value, as in "--script=", is refused here rather than stored as an empty path.
bool setPath(std::string_view value, std::optional<std::filesystem::path>& path) {
    if (value.empty()) {
        return false;
    }
    path = std::filesystem::path(value);
    return true;
}

// The prefix is tested first, then the keywords, and whatever is left is taken as a device name:
// "file:a.png" gives File with "a.png", "test" gives Test, and "cam1" gives Device with "cam1".
bool setCamera(std::string_view value, CommandLineOptions& options) {
    CameraChoice camera;
    if (value.starts_with(kFilePrefix)) {
        camera = {CameraSource::File, std::string(value.substr(kFilePrefix.size()))};
    } else if (!choose<CameraSource>(value, kCameraKeywords, camera.source)) {
        camera = {CameraSource::Device, std::string(value)};
    }
    // Refuses "file:" with nothing after it and an empty value. The keyword sources have no name,
    // so an empty one is right for them.
    if (camera.name.empty() &&
        (camera.source == CameraSource::File || camera.source == CameraSource::Device)) {
        return false;
    }
    options.camera = camera;
    return true;
}

// Splits at the first 'x': in "1280x720" it is at index 4, so the sides are read from "1280" and
// "720". The stored size changes only when both sides fit.
bool setSize(std::string_view value, CommandLineOptions& options) {
    auto cross = value.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    auto width = parseNumber<int>(value.substr(0, cross));
    auto height = parseNumber<int>(value.substr(cross + 1));
    // Tests that a number was read before looking at it, so text that does not parse is refused
    // like a side out of range.
    auto fits = [](std::optional<int> side) { return side && *side >= 1 && *side <= kLargestSide; };
    if (!fits(width) || !fits(height)) {
        return false;
    }
    options.size = {*width, *height};
    return true;
}

bool setFps(std::string_view value, CommandLineOptions& options) {
    auto fps = parseNumber<int>(value);
    // Zero must be refused because the fixed time step is 1/fps.
    if (!fps || *fps < 1 || *fps > kHighestFps) {
        return false;
    }
    options.fps = *fps;
    return true;
}

bool setSeed(std::string_view value, CommandLineOptions& options) {
    // The parse result is stored directly, so a refused value leaves the seed empty; the parse
    // stops there and those options are not returned.
    options.seed = parseNumber<std::uint64_t>(value);
    return options.seed.has_value();
}

// Compares whole codes, so "zh" and "zh-CN" are separate entries and "zh-" matches neither.
bool isLanguageCode(std::string_view value) {
    for (std::string_view codes = kLanguageCodes; !codes.empty();) {
        auto comma = codes.find(", ");
        if (codes.substr(0, comma) == value) {
            return true;
        }
        // Drops the code and its two-character separator: from "en, ru" the comma is at 2, so 4
        // characters go and "ru" is left. The last code has no comma, and dropping everything ends
        // the loop.
        codes.remove_prefix(comma == std::string_view::npos ? codes.size() : comma + 2);
    }
    return false;
}

bool setLanguage(std::string_view value, CommandLineOptions& options) {
    if (!isLanguageCode(value)) {
        return false;
    }
    options.language = std::string(value);
    return true;
}

// Sets an option from its value; false when the value is not one the option accepts.
using Apply = bool (*)(std::string_view value, CommandLineOptions& options);

// An empty valueName is what makes an option a flag. `accepted` completes the sentence "expects
// ..., got ..." in badValue, so word it to fit there.
struct Option {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    std::string accepted;
    std::string help;  // lines apart by '\n'

    // Null marks the flag that prints the usage text. An option that takes a value must have a
    // function, since it is called without a check.
    Apply apply;
};

// The order here is the order of the usage text and of the names listed in an error.
const Option kOptions[] = {
    {"--help", "", "", "print this text and exit", nullptr},
    {"--headless", "", "",
     "no window and no audio device: SDL's dummy video driver and software renderer\n"
     "(pixel-exact frames), time in fixed steps of 1/fps",
     [](std::string_view, CommandLineOptions& o) {
         o.headless = true;
         return true;
     }},
    {"--script", "FILE", "a script FILE",
     "run the steps of FILE: exit 0 when all held, 1 at the first that failed,\n"
     "2 when one does not parse",
     [](std::string_view v, CommandLineOptions& o) { return setPath(v, o.script); }},
    {"--shots", "DIR", "a screenshot folder DIR",
     "the folder a script's screenshots with relative names go to (made if missing)\n"
     "instead of the current folder",
     [](std::string_view v, CommandLineOptions& o) { return setPath(v, o.shots); }},
    {"--assets", "DIR", "an asset folder DIR", "the folder of scenes, templates and resources",
     [](std::string_view v, CommandLineOptions& o) { return setPath(v, o.assets); }},
    {"--data-dir", "DIR", "a data folder DIR",
     "the folder of the preference store, the log and saved files",
     [](std::string_view v, CommandLineOptions& o) { return setPath(v, o.dataDir); }},
    {"--lang", "CODE", "one of " + std::string(kLanguageCodes),
     "the device language instead of the environment's:\n" + std::string(kLanguageCodes),
     setLanguage},
    {"--camera", "SOURCE", "a device name, builtin, test, file:PATH or none",
     "the camera: a webcam by name, builtin (a still picture), test (a moving\n"
     "pattern), file:PATH (a picture or video file) or none (no camera at all);\n"
     "default: the first webcam attached, or the built-in picture when there is none",
     setCamera},
    {"--camera-facing", "back|front", "back or front", "which way the cameras face (default back)",
     [](std::string_view v, CommandLineOptions& o) {
         return choose<CameraFacing>(v, kFacings, o.cameraFacing);
     }},
    {"--camera-permission", "granted|denied|ask", "granted, denied or ask",
     "the answer to the camera permission; ask shows a message box\n(default granted)",
     [](std::string_view v, CommandLineOptions& o) {
         return choose<CameraPermission>(v, kPermissions, o.cameraPermission);
     }},
    {"--ads", "finish|skip|fail|nofill", "finish, skip, fail or nofill",
     "how the stand-in ads answer; nofill: never ready (default finish)",
     [](std::string_view v, CommandLineOptions& o) {
         return choose<AdsAnswer>(v, kAdsAnswers, o.ads);
     }},
    {"--share", "close|copy|open|folder", "close, copy, open or folder",
     "how a headless run answers the share sheet: close it, copy the text,\n"
     "open the picture or its folder (default close)",
     [](std::string_view v, CommandLineOptions& o) {
         return choose<ShareAnswer>(v, kShareAnswers, o.share);
     }},
    {"--size", "WxH", "WxH with each side from 1 to 8192, e.g. 1280x720",
     "the window or frame size in pixels (default 1280x720)", setSize},
    {"--fps", "N", "a whole number from 1 to 1000",
     "frames a second, the fixed step of headless runs (default 60)", setFps},
    {"--seed", "N", "a whole number from 0 to 18446744073709551615",
     "what every random draw starts from (particles, casings, shot sounds):\n"
     "the same seed and script give the same pixels (default 1 headless,\n"
     "drawn from the clock in a window)",
     setSeed},
};

// Needs the full name, so a shortened option is not recognised. The pointer leads into the table
// and is null when nothing matches.
const Option* findOption(std::string_view name) {
    auto found = std::ranges::find(kOptions, name, &Option::name);
    return found == std::end(kOptions) ? nullptr : found;
}

std::string optionNames() {
    std::string names;
    for (const Option& option : kOptions) {
        names += names.empty() ? "" : ", ";
        names += option.name;
    }
    return names;
}

CommandLineExit usageError(std::string problem) {
    return {kExitUsageError, "zarvolt: " + std::move(problem)};
}

// Serves both kinds of mistake: "--headless=1" gives "--headless expects no value, got '1'", and a
// lone "--fps" ends in "got nothing".
CommandLineExit badValue(const Option& option, std::optional<std::string_view> value) {
    std::string got = value ? "'" + std::string(*value) + "'" : "nothing";
    std::string expected = option.valueName.empty() ? "no value" : std::string(option.accepted);
    return usageError(std::string(option.name) + " expects " + expected + ", got " + got);
}

// A value in the next word, unless that word is missing or is itself an option.
std::optional<std::string_view> separateValue(std::span<const std::string_view> arguments,
                                              std::size_t& index) {
    // Only two dashes mark an option, so "-1" is still taken as a value and left to the option to
    // judge. A value that itself begins with two dashes has to be given with '='.
    if (index + 1 >= arguments.size() || arguments[index + 1].starts_with("--")) {
        return std::nullopt;
    }
    // Moves the caller's index on, so that the loop does not read the value again as an argument.
    return arguments[++index];
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             const std::filesystem::path& defaultDataFolder) {
    CommandLineOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        std::string_view word = arguments[index];
        auto equals = word.find('=');
        // Without '=' the position is npos and the name is the whole word. Only the first '='
        // splits, so "--camera=file:a=b.png" keeps the value "file:a=b.png".
        std::string_view name = word.substr(0, equals);
        const Option* option = word.starts_with("--") ? findOption(name) : nullptr;
        if (option == nullptr) {
            std::string what = word.starts_with("-")
                                   ? "unknown option '" + std::string(name) + "'"
                                   : "unexpected argument '" + std::string(word) + "'";
            return usageError(what + "; accepted: " + optionNames());
        }
        std::optional<std::string_view> value;
        // "--script=" yields an empty value, not a missing one, so the next word is not taken in
        // its place.
        if (equals != std::string_view::npos) {
            value = word.substr(equals + 1);
        }
        if (option->valueName.empty()) {
            if (value) {
                return badValue(*option, value);
            }
            // The usage text is returned at once with exit code 0: words after it are not looked
            // at, but a mistake before it has already ended the parse.
            if (option->apply == nullptr) {
                return CommandLineExit{0, usageText(defaultDataFolder)};
            }
            option->apply({}, options);
            continue;
        }
        if (!value) {
            value = separateValue(arguments, index);
        }
        // The missing value is tested first because apply is given the value itself; badValue then
        // reports it as "nothing".
        if (!value || !option->apply(*value, options)) {
            return badValue(*option, value);
        }
    }
    return options;
}

// Prints each option with its value name, then its help lines indented by six spaces. The text
// ends without a line break.
std::string usageText(const std::filesystem::path& defaultDataFolder) {
    std::string text = "usage: zarvolt [options]\n";
    for (const Option& option : kOptions) {
        text += "  " + std::string(option.name);
        if (!option.valueName.empty()) {
            text += " " + std::string(option.valueName);
        }
        std::string_view help = option.help;
        // Cuts off one line per round and searches again in what is left. The last line has no
        // '\n', so all of it is taken and the emptied help ends the loop.
        for (auto end = help.find('\n'); !help.empty(); end = help.find('\n')) {
            text += "\n      " + std::string(help.substr(0, end));
            help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
        }
        text += "\n";
    }
    text += "Each option may also be given as --option=value.\n";
    text += "Without --data-dir the data folder is " + defaultDataFolder.string() + ".";
    return text;
}

}  // namespace zarvolt::program
