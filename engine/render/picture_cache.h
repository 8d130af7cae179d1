#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "engine/file_stamp.h"
#include "engine/result.h"
#include "platform/log.h"
#include "platform/pixel_image.h"

namespace zarvolt::engine {

// Decoded pictures kept in the user's cache folder, so a start reads a picture's pixels instead of
// inflating its PNG again (the larger part of drawing the first frame). An entry answers only for
// the source it was made from, at the size and modification time that source has now, and only
// when its own checksum holds; anything else is decoded afresh and the entry written anew. A
// damaged or foreign entry costs one log line, never a wrong picture.
class PictureCache {
public:
    PictureCache(std::filesystem::path folder, platform::Log& log);

    // The picture of the PNG `source`, from its entry when that is good, else decoded.
    Result<platform::PixelImage> decode(const std::filesystem::path& source) const;
    // The same picture written into `rgba` (rows top to bottom, no padding), which is sized for
    // `width` x `height`: a picture of another size fails.
    Result<std::monostate> decodeInto(const std::filesystem::path& source, int width, int height,
                                      std::span<std::uint8_t> rgba) const;

    const std::filesystem::path& folder() const { return m_folder; }
    // Where the entry of `source` lives.
    std::filesystem::path entryFor(const std::filesystem::path& source) const;

private:
    // What a decode finds out about its source before it reads anything.
    struct Lookup {
        std::string source;
        std::filesystem::path entry;
        FileStamp stamp;
    };
    struct OpenEntry;

    // None when the source cannot be looked at; its decoder then says why.
    std::optional<Lookup> lookUp(const std::filesystem::path& source) const;
    // The entry opened at its pixels when its header answers for the source; else the line that
    // says why not, empty for an entry merely out of date.
    Result<OpenEntry> openEntry(const Lookup& lookup) const;
    bool readPixels(OpenEntry& open, const Lookup& lookup, std::span<std::uint8_t> rgba) const;
    void refuse(const Lookup& lookup, const std::string& why) const;
    Result<platform::PixelImage> decodeAfresh(const std::filesystem::path& source,
                                              const std::optional<Lookup>& lookup) const;
    void writeEntry(const Lookup& lookup, const platform::PixelImage& image) const;

    std::filesystem::path m_folder;
    platform::Log& m_log;
    // Said once a run: a cache that cannot be written only costs time.
    mutable bool m_toldUnwritable = false;
};

}  // namespace zarvolt::engine
