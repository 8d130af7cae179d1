/*
 * Finds the user's pictures folder and saves pictures there as PNG files under names that are not
 * yet taken. The folder comes from the environment, then the user-dirs file, then a default.
 * Saving encodes first, then makes the folder, turns the title into a file name and tries numbered
 * variants until one can be created. The name helpers depend on each other: galleryFileName leaves
 * room for the counter that withCounter adds later.
 */
#include "platform/desktop/desktop_gallery.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include <fstream>

namespace zarvolt::platform {

namespace {

constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kExtension = ".png";
// Room for " (NNN)" before the extension.
constexpr std::size_t kCounterRoom = 6;
// Three digits are what kCounterRoom allows for: " (999)" is 6 bytes. A higher limit needs more
// room there.
constexpr int kMaxCounter = 999;

std::optional<std::filesystem::path> absolutePath(const std::optional<std::string>& text) {
    if (!text || text->empty() || text->front() != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(*text);
}

bool endsWithPng(std::string_view name) {
    if (name.size() < kExtension.size()) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(end[i])) != kExtension[i]) {
            return false;
        }
    }
    return true;
}

// At most `bytes` bytes of `text`, not ending inside a UTF-8 character.
std::string_view cutUtf8(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    // Since the text is longer than the limit, text[end] is the first byte cut off. While that is
    // a continuation byte (10xxxxxx) the cut would split a character, so it moves back. For "aé"
    // (61 C3 A9) and 2 bytes, A9 moves the end to 1, where C3 starts a character, leaving "a".
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

// The name must end with the four-byte extension, as galleryFileName ensures. "a.png" stays as it
// is for 1 and becomes "a (2).png" for 2.
std::string withCounter(const std::string& name, int counter) {
    if (counter == 1) {
        return name;
    }
    const std::string stem = name.substr(0, name.size() - kExtension.size());
    return stem + " (" + std::to_string(counter) + ")" + std::string(kExtension);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<std::string> userDirsPicturesFolder(const Environment& environment) {
    const std::optional<std::string> home = environment("HOME");
    const std::optional<std::string> configHome = environment("XDG_CONFIG_HOME");
    std::filesystem::path config;
    // A relative XDG_CONFIG_HOME is passed over as if it were unset.
    if (configHome && std::filesystem::path(*configHome).is_absolute()) {
        config = *configHome;
    } else if (home && !home->empty()) {
        config = std::filesystem::path(*home) / ".config";
    } else {
        return std::nullopt;
    }
    // A file that cannot be opened makes the first getline fail, so the result stays empty.
    std::ifstream file(config / "user-dirs.dirs");
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    constexpr std::string_view homePrefix = "$HOME";
    std::optional<std::string> found;
    for (std::string line; std::getline(file, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) {
            continue;
        }
        // A quoted value with backslash escapes, "$HOME/..." or absolute; the last line counts.
        std::string value;
        std::size_t at = start + key.size();
        bool closed = false;
        for (; at < line.size(); ++at) {
            // The backslash is dropped and the next character taken literally, so an escaped quote
            // does not end the value.
            if (line[at] == '\\' && at + 1 < line.size()) {
                value += line[++at];
            } else if (line[at] == '"') {
                closed = true;
                break;
            } else {
                value += line[at];
            }
        }
        if (!closed) {
            continue;
        }
        // The prefix must be the whole value or be followed by a slash: "$HOME/Pics" is expanded,
        // "$HOMES/Pics" is not.
        if (value.compare(0, homePrefix.size(), homePrefix) == 0 &&
            (value.size() == homePrefix.size() || value[homePrefix.size()] == '/')) {
            if (!home) {
                continue;
            }
            value = *home + value.substr(homePrefix.size());
        }
        // Lines skipped above leave an earlier good value in place.
        found = value;
    }
    return found;
}

std::filesystem::path picturesFolder(const Environment& environment,
                                     const PicturesDirQuery& query) {
    if (auto fromEnvironment = absolutePath(environment("XDG_PICTURES_DIR"))) {
        return *fromEnvironment;
    }
    const std::optional<std::filesystem::path> home = absolutePath(environment("HOME"));
    // The query runs only when the environment gave no absolute path, so its file is not read
    // needlessly.
    if (auto named = absolutePath(query())) {
        if (!home || named->lexically_normal() != home->lexically_normal()) {
            return *named;
        }
    }
    return home.value_or(std::filesystem::path("/tmp")) / "Pictures";
}

std::filesystem::path picturesFolder(const Environment& environment) {
    return picturesFolder(environment,
                          [&environment] { return userDirsPicturesFolder(environment); });
}

std::string galleryFileName(std::string_view title) {
    std::string name;
    for (const char c : title) {
        const bool unsafe = c == '/' || c == '\\' || std::iscntrl(static_cast<unsigned char>(c));
        name += unsafe ? '_' : c;
    }
    if (name.empty()) {
        name = "picture";
    }
    // The empty case is settled before this, so front() is valid. Replacing the dot before the
    // extension is stripped also keeps the stem from ending up empty: ".png" becomes "_png", then
    // "_png.png".
    if (name.front() == '.') {
        name.front() = '_';
    }
    // Taking off an extension the title already has avoids "a.png.png", and "A.PNG" comes out as
    // "A.png".
    std::string_view stem = name;
    if (endsWithPng(stem)) {
        stem.remove_suffix(kExtension.size());
    }
    // The stem gets 255 - 4 - 6 = 245 bytes, so even with " (999)" and ".png" the name fits in
    // 255.
    return std::string(cutUtf8(stem, kMaxNameBytes - kExtension.size() - kCounterRoom)) +
           std::string(kExtension);
}

DesktopGallery::DesktopGallery(std::filesystem::path picturesFolder, PngCodec::Encode encode)
    : m_folder(std::move(picturesFolder) / folderName), m_encode(std::move(encode)) {}

std::optional<std::filesystem::path> DesktopGallery::insert(const PixelImage& picture,
                                                            std::string_view title,
                                                            std::string& error) {
    // Encoding comes before any change on disk, so a picture that cannot be encoded leaves no
    // folder or file behind.
    std::optional<std::vector<std::uint8_t>> png = m_encode(picture, error);
    if (!png) {
        return std::nullopt;
    }
    std::error_code made;
    std::filesystem::create_directories(m_folder, made);
    if (made) {
        error = "cannot make the folder " + m_folder.string() + ": " + made.message();
        return std::nullopt;
    }
    const std::string name = galleryFileName(title);
    for (int counter = 1; counter <= kMaxCounter; ++counter) {
        const std::filesystem::path file = m_folder / withCounter(name, counter);
        // "x": the file must not exist yet, not even as a link, so nothing is ever replaced.
        std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wbx"));
        if (!out) {
            // Only a taken name moves on to the next counter; another failure, such as a missing
            // permission, would recur for each name.
            if (errno == EEXIST) {
                continue;
            }
            error = "cannot write " + file.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        const bool written = std::fwrite(png->data(), 1, png->size(), out.get()) == png->size();
        // The file is released from its owner so that it is not closed twice. The close stands
        // first in the condition so that it runs even after a short write, and its result counts
        // because buffered bytes may only reach the disk then.
        if (std::fclose(out.release()) != 0 || !written) {
            error = "cannot write " + file.string() + ": " + std::strerror(errno);
            // The incomplete file is removed; the error code keeps a failed removal from throwing,
            // and its value is not read.
            std::filesystem::remove(file, made);
            return std::nullopt;
        }
        return file;
    }
    error = "every name for \"" + name + "\" is taken in " + m_folder.string();
    return std::nullopt;
}

std::string fileAddress(const std::filesystem::path& file) {
    std::string address = "file://";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("-._~/", c) != nullptr) {
            address += c;
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            // Each byte becomes two hex digits, high half first: a space (0x20) gives "%20".
            address += '%';
            address += hex[byte >> 4];
            address += hex[byte & 0xF];
        }
    }
    return address;
}

}  // namespace zarvolt::platform
