#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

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

    const std::filesystem::path& folder() const { return m_folder; }
    // Where the entry of `source` lives.
    std::filesystem::path entryFor(const std::filesystem::path& source) const;

private:
    struct SourceStamp {
        std::uint64_t size = 0;
        std::int64_t modifiedNs = 0;
    };

    std::optional<platform::PixelImage> readEntry(const std::filesystem::path& entry,
                                                  const std::string& source,
                                                  const SourceStamp& stamp) const;
    void writeEntry(const std::filesystem::path& entry, const std::string& source,
                    const SourceStamp& stamp, const platform::PixelImage& image) const;

    std::filesystem::path m_folder;
    platform::Log& m_log;
    // Said once a run: a cache that cannot be written only costs time.
    mutable bool m_toldUnwritable = false;
};

}  // namespace zarvolt::engine
