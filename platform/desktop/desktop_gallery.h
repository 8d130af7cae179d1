#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/desktop/environment.h"
#include "platform/desktop/png_codec.h"
#include "platform/pixel_image.h"

namespace zarvolt::platform {

// Asks the desktop where the user's pictures go; nothing when it cannot.
using PicturesDirQuery = std::function<std::optional<std::string>()>;
// The pictures folder the desktop's user-dirs.dirs names ($XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/.config/user-dirs.dirs), "$HOME" replaced: what `xdg-user-dir PICTURES` answers, read the way
// the XDG rules describe the file rather than by starting that shell script at every start.
// Nothing when the file or its line is missing or the line is not of the form the rules allow.
std::optional<std::string> userDirsPicturesFolder(const Environment& environment);

// The user's pictures folder: $XDG_PICTURES_DIR, else what the query names (unless it only
// names the home folder, xdg-user-dir's answer when none is set), else ~/Pictures. Relative
// answers are ignored, as the XDG rules say. Without a query, user-dirs.dirs is read.
std::filesystem::path picturesFolder(const Environment& environment, const PicturesDirQuery& query);
std::filesystem::path picturesFolder(const Environment& environment);

// A file name made from a picture's title that stays inside the folder it is put in: separators
// and control characters become "_", a leading "." becomes "_", an empty title becomes "picture",
// the name ends with ".png", and it is cut (at a whole UTF-8 character) to fit a file system's
// 255 bytes.
std::string galleryFileName(std::string_view title);

// The desktop's picture gallery: a "Zarvolt" folder inside the user's pictures folder, made when
// the first picture goes in. A picture never replaces a file: a name taken already gets " (2)",
// " (3)", ... before its ".png".
class DesktopGallery {
public:
    static constexpr std::string_view folderName = "Zarvolt";

    DesktopGallery(std::filesystem::path picturesFolder, PngCodec::Encode encode);

    const std::filesystem::path& folder() const { return m_folder; }
    // The new file's path, or nothing with `error` set.
    std::optional<std::filesystem::path> insert(const PixelImage& picture, std::string_view title,
                                                std::string& error);

private:
    std::filesystem::path m_folder;
    PngCodec::Encode m_encode;
};

// A file's address as a "file://" URI, with every byte outside the unreserved characters and "/"
// percent-encoded.
std::string fileAddress(const std::filesystem::path& file);

}  // namespace zarvolt::platform
