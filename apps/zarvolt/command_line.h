#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zarvolt::program {

enum class CameraSource { Device, Builtin, Test, File, None };
enum class CameraFacing { Back, Front };
enum class CameraPermission { Granted, Denied, Ask };
enum class AdsAnswer { Finish, Skip, Fail, NoFill };
// The answers by the names `--ads` takes: finish, skip, fail, nofill.
std::string_view adsAnswerName(AdsAnswer answer);
std::optional<AdsAnswer> adsAnswerNamed(std::string_view name);
// How a headless run answers the share sheet.
enum class ShareAnswer { Close, CopyText, OpenPicture, ShowInFolder };

// `--camera`: a device by name, our still picture, a moving test pattern, a picture or video
// file, or no camera at all.
struct CameraChoice {
    CameraSource source = CameraSource::Builtin;
    std::string name;  // the device name or the file path; empty for the others

    bool operator==(const CameraChoice&) const = default;
};

struct WindowSize {
    int width = 1280;
    int height = 720;

    bool operator==(const WindowSize&) const = default;
};

// What the program was asked to do. Options left out keep these defaults; the optional ones
// are left to the backend to decide (the data folder, the device language, the asset folder,
// every camera found).
struct CommandLineOptions {
    bool headless = false;
    std::optional<std::filesystem::path> script;
    // Where a script's screenshots with relative names go, instead of the current folder.
    std::optional<std::filesystem::path> shots;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> language;
    std::optional<CameraChoice> camera;
    CameraFacing cameraFacing = CameraFacing::Back;
    CameraPermission cameraPermission = CameraPermission::Granted;
    AdsAnswer ads = AdsAnswer::Finish;
    ShareAnswer share = ShareAnswer::Close;
    WindowSize size;
    int fps = 60;
    // What every random draw of the run starts from; left out, the program decides.
    std::optional<std::uint64_t> seed;

    bool operator==(const CommandLineOptions&) const = default;
};

inline constexpr int kExitUsageError = 2;

// The program stops before it runs: `--help` (its text on stdout, exit 0) or a bad command
// line (one line on stderr saying what is accepted, exit 2).
struct CommandLineExit {
    int exitCode = 0;
    std::string text;

    bool operator==(const CommandLineExit&) const = default;
};

using CommandLine = std::variant<CommandLineOptions, CommandLineExit>;

// `arguments` are the words after the program's name. Each option is given as `--opt value`
// or `--opt=value`; a later option overrides an earlier one. The help names the data folder used
// without `--data-dir`.
CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             const std::filesystem::path& defaultDataFolder);

std::string usageText(const std::filesystem::path& defaultDataFolder);

}  // namespace zarvolt::program
