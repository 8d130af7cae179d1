/*
 * Serves decoded pixels from one file per source picture and falls back to reading the PNG when
 * that file cannot answer. Both decode paths run alike: lookUp stamps the source, openEntry checks
 * the header and path, readPixels takes the pixels and tests the checksum, and a failure on the
 * way ends in decodeAfresh, which also rewrites the entry. The open file's position is shared
 * state: openEntry leaves it at the first pixel and readPixels carries on from there. Trouble with
 * the cache itself is logged or passed over, so callers see only errors of the picture.
 */
#include "engine/render/picture_cache.h"

#include <libdeflate.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace zarvolt::engine {
namespace {

// The version is part of the mark: a change of the layout or of what decoding gives makes every
// older entry foreign to this build.
constexpr std::array<char, 8> kMark{'Z', 'V', 'P', 'I', 'X', '0', '0', '3'};
// As large as a decoded picture may be.
constexpr std::uint64_t kMaxPixelBytes = 64 * 1024 * 1024;
// Held on both sides: writeEntry stores no longer path, and openEntry refuses a longer one before
// it makes a string of that size.
constexpr std::uint32_t kMaxPathBytes = 4096;

// Copied to and from the file as raw memory, so field order and widths are the file format. The
// path's bytes follow it, then the pixels, four bytes each.
struct Header {
    std::array<char, 8> mark;
    std::uint64_t sourceSize;
    std::int64_t sourceModifiedNs;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t pathBytes;
    // Takes up the four bytes that would otherwise be padding before the 8-byte checksum, so every
    // byte written has a set value.
    std::uint32_t unused;
    std::uint64_t checksum;
};

struct FileCloser {
    // The result of fclose is dropped here, so a writer has to flush and check for itself before
    // closing.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Over the shape too: the same bytes as a picture of another width would pass the size check.
// CRC-32, which any flipped, lost or moved byte changes, at the speed of the processor's carry-less
// multiply: a full-screen picture is checked at every start.
std::uint64_t checksumOf(const std::string& source, std::uint32_t width, std::uint32_t height,
                         std::span<const std::uint8_t> rgba) {
    const std::array<std::uint32_t, 2> shape{width, height};
    // Each call continues from the CRC of the one before, so the order of path, shape and pixels
    // is part of the format.
    std::uint32_t crc = libdeflate_crc32(0, source.data(), source.size());
    crc = libdeflate_crc32(crc, shape.data(), sizeof shape);
    return libdeflate_crc32(crc, rgba.data(), rgba.size());
}

// FNV-1a: a stable name for the entry of a path.
std::uint64_t nameHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        // Without the cast, a byte above 0x7f would be sign-extended where char is signed, and the
        // name would differ between platforms.
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
    }
    return hash;
}

bool readFully(std::FILE* file, void* into, std::size_t size) {
    return std::fread(into, 1, size, file) == size;
}

bool writeFully(std::FILE* file, const void* from, std::size_t size) {
    return std::fwrite(from, 1, size, file) == size;
}

// Names this run's files written aside apart from another run's.
std::string runTag() {
    static const std::string tag = std::to_string(std::random_device{}());
    return tag;
}

}  // namespace

PictureCache::PictureCache(std::filesystem::path folder, platform::Log& log)
    : m_folder(std::move(folder)), m_log(log) {}

std::filesystem::path PictureCache::entryFor(const std::filesystem::path& source) const {
    // Sixteen hex digits, ".pixels" and the ending zero take 24 bytes. Two paths with the same
    // hash share a name; openEntry tells them apart by the path stored inside.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pixels",
                  static_cast<unsigned long long>(nameHash(absolutePathText(source))));
    return m_folder / name;
}

struct PictureCache::OpenEntry {
    File file;
    Header header;

    std::size_t pixelBytes() const {
        return static_cast<std::size_t>(header.width) * header.height * 4;
    }
};

std::optional<PictureCache::Lookup> PictureCache::lookUp(
    const std::filesystem::path& source) const {
    // Taken before the picture is decoded: if the source changes during decoding, the entry
    // carries the old stamp and the next lookup finds it out of date.
    const std::optional<FileStamp> stamp = stampOf(source);
    if (!stamp) {
        return std::nullopt;
    }
    return Lookup{absolutePathText(source), entryFor(source), *stamp};
}

Result<platform::PixelImage> PictureCache::decode(const std::filesystem::path& source) const {
    const std::optional<Lookup> lookup = lookUp(source);
    if (lookup) {
        Result<OpenEntry> open = openEntry(*lookup);
        if (!open) {
            refuse(*lookup, open.error());
        } else {
            platform::PixelImage image{
                static_cast<int>(open->header.width), static_cast<int>(open->header.height), {}};
            image.rgba.resize(open->pixelBytes());
            if (readPixels(*open, *lookup, image.rgba)) {
                return image;
            }
        }
    }
    return decodeAfresh(source, lookup);
}

Result<std::monostate> PictureCache::decodeInto(const std::filesystem::path& source, int width,
                                                int height, std::span<std::uint8_t> rgba) const {
    const std::optional<Lookup> lookup = lookUp(source);
    if (lookup) {
        Result<OpenEntry> open = openEntry(*lookup);
        // The sizes are compared before reading because readPixels fills the whole of `rgba`.
        // Equal byte counts do not prove equal shape: 2 x 8 and 4 x 4 both take 64 bytes, hence
        // the width and height tests.
        if (!open) {
            refuse(*lookup, open.error());
        } else if (open->pixelBytes() == rgba.size() && readPixels(*open, *lookup, rgba) &&
                   // Loading took the size from this entry, so only a damaged one differs.
                   std::cmp_equal(open->header.width, width) &&
                   std::cmp_equal(open->header.height, height)) {
            return std::monostate{};
        }
    }
    return copyDecoded(decodeAfresh(source, lookup), width, height, rgba);
}

Result<platform::PixelImage> PictureCache::decodeAfresh(const std::filesystem::path& source,
                                                        const std::optional<Lookup>& lookup) const {
    Result<platform::PixelImage> decoded = readPngFile(source);
    // A picture that failed to decode leaves no entry, and a failed write does not change what is
    // returned.
    if (decoded && lookup) {
        writeEntry(*lookup, *decoded);
    }
    return decoded;
}

void PictureCache::refuse(const Lookup& lookup, const std::string& why) const {
    // An empty reason marks an ordinary miss, such as an entry not made yet, and stays quiet.
    if (!why.empty()) {
        m_log.info("Picture cache: " + lookup.entry.string() + " is " + why + "; decoding " +
                   lookup.source + " afresh");
    }
}

Result<PictureCache::OpenEntry> PictureCache::openEntry(const Lookup& lookup) const {
    OpenEntry open{File(std::fopen(lookup.entry.c_str(), "rb")), {}};
    if (!open.file) {
        return Failure{""};
    }
    // Has to come before the first read. Without a buffer, the large pixel read need not pass
    // through stdio's own memory.
    std::setvbuf(open.file.get(), nullptr, _IONBF, 0);
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(lookup.entry, failed);
    Header& header = open.header;
    if (failed || !readFully(open.file.get(), &header, sizeof header) || header.mark != kMark) {
        return Failure{"not a picture cache entry of this version"};
    }
    // Checked before anything is allocated from these numbers. A 2 x 2 picture with a 10-byte path
    // needs the header plus 10 plus 16 bytes, exactly; a file cut short or grown fails.
    if (header.pathBytes > kMaxPathBytes || open.pixelBytes() > kMaxPixelBytes ||
        size != sizeof header + header.pathBytes + open.pixelBytes()) {
        return Failure{"damaged (its size does not match its header)"};
    }
    std::string path(header.pathBytes, '\0');
    if (!readFully(open.file.get(), path.data(), path.size())) {
        return Failure{"damaged (it cannot be read)"};
    }
    if (path != lookup.source) {
        return Failure{"foreign (made for " + path + ")"};
    }
    if (header.sourceSize != lookup.stamp.size ||
        header.sourceModifiedNs != lookup.stamp.modifiedNs) {
        // The picture changed since: an entry out of date is expected, not worth a line.
        return Failure{""};
    }
    return open;
}

bool PictureCache::readPixels(OpenEntry& open, const Lookup& lookup,
                              std::span<std::uint8_t> rgba) const {
    if (!readFully(open.file.get(), rgba.data(), rgba.size())) {
        refuse(lookup, "damaged (it cannot be read)");
        return false;
    }
    // The pixels are already in `rgba` by now, so after a false return its contents must not be
    // used. The path given here equals the stored one, as openEntry compared them.
    if (checksumOf(lookup.source, open.header.width, open.header.height, rgba) !=
        open.header.checksum) {
        refuse(lookup, "damaged (its checksum is wrong)");
        return false;
    }
    return true;
}

void PictureCache::writeEntry(const Lookup& lookup, const platform::PixelImage& image) const {
    const std::string& source = lookup.source;
    const std::filesystem::path& entry = lookup.entry;
    const FileStamp& stamp = lookup.stamp;
    const auto unwritable = [this](const std::string& why) {
        if (!m_toldUnwritable) {
            m_toldUnwritable = true;
            m_log.info("Picture cache: cannot write in " + m_folder.string() + " (" + why +
                       "); pictures are decoded at every start");
        }
    };
    // openEntry would refuse such an entry every time, so none is made.
    if (source.size() > kMaxPathBytes) {
        return;
    }
    std::error_code failed;
    std::filesystem::create_directories(m_folder, failed);
    if (failed) {
        return unwritable(failed.message());
    }
    // Written aside and renamed into place, so another run reading the entry meanwhile sees the
    // old one or the new one whole.
    static std::atomic<unsigned> written{0};
    // In the entry's own folder, so the rename stays within one file system. The counter keeps
    // writes within this run apart, the tag those of different runs.
    const std::filesystem::path aside =
        entry.string() + ".part-" + runTag() + "-" + std::to_string(written++);
    const Header header{kMark,
                        stamp.size,
                        stamp.modifiedNs,
                        static_cast<std::uint32_t>(image.width),
                        static_cast<std::uint32_t>(image.height),
                        static_cast<std::uint32_t>(source.size()),
                        0,
                        checksumOf(source, static_cast<std::uint32_t>(image.width),
                                   static_cast<std::uint32_t>(image.height), image.rgba)};
    bool ok = false;
    {
        // The inner scope closes the file before it is renamed or removed.
        const File out(std::fopen(aside.c_str(), "wb"));
        if (!out) {
            return unwritable("cannot make " + aside.filename().string());
        }
        // The flush brings out write errors, such as a full disk, while they can still stop the
        // rename.
        ok = writeFully(out.get(), &header, sizeof header) &&
             writeFully(out.get(), source.data(), source.size()) &&
             writeFully(out.get(), image.rgba.data(), image.rgba.size()) &&
             std::fflush(out.get()) == 0;
    }
    if (ok) {
        std::filesystem::rename(aside, entry, failed);
    }
    if (!ok || failed) {
        // This overwrites `failed`, so the message below is chosen by `ok`: if that is true, only
        // the rename can have failed.
        std::filesystem::remove(aside, failed);
        unwritable(ok ? "cannot rename into place" : "cannot write " + aside.filename().string());
    }
}

}  // namespace zarvolt::engine
