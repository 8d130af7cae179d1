#include "engine/render/png.h"

#include <libdeflate.h>
#include <spng.h>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "engine/decode_file.h"
#include "engine/render/little_endian.h"
#include "engine/render/pixel_deflate.h"

namespace zarvolt::engine {
namespace {

// Larger pictures are refused rather than allocated: a corrupt header must not claim gigabytes.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::size_t kMaxChunkBytes = 64 * 1024 * 1024;
// What one decoded picture may take: sixteen times the app's largest (a full 1280 x 720 screen),
// so a header that asks for 16384 x 16384 (a gigabyte) is refused before anything is allocated.
constexpr std::uint64_t kMaxDecodedBytes = 64 * 1024 * 1024;

std::optional<Failure> refuseLarge(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t bytes = std::uint64_t{width} * height * 4;
    if (bytes <= kMaxDecodedBytes) {
        return std::nullopt;
    }
    constexpr std::uint64_t mebibyte = 1024 * 1024;
    return Failure{"not a usable PNG: " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels would take " + std::to_string((bytes + mebibyte - 1) / mebibyte) +
                   " MiB decoded, more than the " + std::to_string(kMaxDecodedBytes / mebibyte) +
                   " MiB a picture may take"};
}

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

Failure spngFailure(const std::string& what, int error) {
    return Failure{what + ": " + spng_strerror(error)};
}

// The encoder is our own: every row gets the Up filter, our pixel deflate compresses it, and
// pictures with no transparent pixel are written as RGB (a quarter less to compress). A large
// picture is cut into horizontal bands compressed side by side, each a piece of the one deflate
// stream ending on a byte boundary; that is what brings a noisy camera picture under the frame
// budget. Each thread takes the next band left until none is, the calling one among them: on a
// busy machine, where a helper may wait long for a processor before it starts, the others do its
// band instead of waiting for it. bench/engine/render/png_bench.cpp measures it against fpng,
// libspng and stb_image_write.
constexpr std::uint8_t kUpFilter = 2;
// A band a thread: more bands cost more CPU time (each has code tables of its own) and, measured
// on a busy machine, took no less wall time.
constexpr std::size_t kMaxThreads = 4;
constexpr std::size_t kMaxBands = kMaxThreads;
// Below this much filtered data a band is not worth a thread.
constexpr std::size_t kBytesPerBand = 256 * 1024;
constexpr std::uint8_t kColorTypeRgb = 2;
constexpr std::uint8_t kColorTypeRgba = 6;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.insert(out.end(),
               {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

// libdeflate's checksums run on the processor's vector and carry-less multiply instructions,
// several times faster than zlib's; zlib is kept for joining the bands' checksums into the
// stream's.
std::uint32_t crcOf(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
    return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

// Length, type, data and the CRC-32 of type and data.
void appendChunk(std::vector<std::uint8_t>& png, const char (&type)[5],
                 std::span<const std::uint8_t> data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    appendBigEndian(png, crcOf(std::span(png).subspan(typeAt)));
}

// Sixteen bytes worked on at once: the compiler turns operators on it into vector instructions
// where the processor has them (SSE2 on every x86-64, NEON on arm64) and into plain ones elsewhere.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

Bytes16 load16(const std::uint8_t* at) {
    Bytes16 bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

bool isOpaque(const platform::PixelView& image) {
    // And-ing every pixel's four bytes together leaves the alpha byte full only if every
    // pixel's is; no early exit, so four pixels go at a time.
    Bytes16 all = ~Bytes16{};
    const std::uint8_t* bytes = image.rgba.data();
    const std::size_t size = image.rgba.size();
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
        all &= load16(bytes + at);
    }
    std::uint8_t alpha = 0xff;
    for (std::size_t lane = 3; lane < 16; lane += 4) {
        alpha &= all[lane];
    }
    for (at += 3; at < size; at += 4) {
        alpha &= bytes[at];
    }
    return alpha == 0xff;
}

// Two pixels' colours, the bytes 0-2 and 4-6 of the word, as six bytes in a row.
std::uint64_t dropAlpha(std::uint64_t twoPixels) {
    return (twoPixels & 0xffffffull) | ((twoPixels >> 8) & 0xffffff000000ull);
}

// One row as PNG stores it before compression, less its filter byte: each byte less the one above
// it. Four pixels at a time, with three channels stored as twelve bytes in one word and the next's
// first half (`out` has room for four bytes more past the row).
template <int Channels>
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t width,
               std::uint8_t* out) {
    std::size_t x = 0;
    for (; x + 4 <= width; x += 4, out += 4 * Channels) {
        const Bytes16 difference = load16(row + 4 * x) - load16(above + 4 * x);
        if constexpr (Channels == 4) {
            std::memcpy(out, &difference, 16);
        } else {
            std::uint8_t pixels[16];
            std::memcpy(pixels, &difference, 16);
            const std::uint64_t first = dropAlpha(loadLittle64(pixels));
            const std::uint64_t second = dropAlpha(loadLittle64(pixels + 8));
            storeLittle64(out, first | second << 48);
            storeLittle64(out + 8, second >> 16);
        }
    }
    for (; x < width; ++x, out += Channels) {
        for (int channel = 0; channel < Channels; ++channel) {
            out[channel] = static_cast<std::uint8_t>(row[4 * x + channel] - above[4 * x + channel]);
        }
    }
}

// Rows [first, end) as PNG stores them before compression, each a filter byte and the row
// filtered against the one above (the row above the picture counts as zeros). `out` has room for
// four bytes more past the rows.
template <int Channels>
void filterRows(const platform::PixelView& image, std::size_t first, std::size_t end,
                std::uint8_t* out) {
    const auto width = static_cast<std::size_t>(image.width);
    const std::size_t rowBytes = width * 4;
    const std::vector<std::uint8_t> zeros(first == 0 ? rowBytes : 0, 0);
    for (std::size_t y = first; y < end; ++y) {
        const std::uint8_t* row = image.rgba.data() + y * rowBytes;
        *out++ = kUpFilter;
        filterRow<Channels>(row, y == 0 ? zeros.data() : row - rowBytes, width, out);
        out += width * Channels;
    }
}

// One band of the picture's deflate stream, with what the chunk's checksums need of it: the
// Adler-32 and length of its rows, the CRC-32 of its compressed bytes.
struct Band {
    DeflatedPiece deflated;
    uLong adler = 0;
    std::size_t length = 0;
    uLong crc = 0;
};

Band compressBand(const platform::PixelView& image, int channels, std::size_t first,
                  std::size_t end, bool last) {
    const std::size_t length =
        (end - first) * (static_cast<std::size_t>(image.width) * channels + 1);
    // Left unset: every byte is written by the filter, which may write four bytes past them.
    const std::unique_ptr<std::uint8_t[]> rows(new std::uint8_t[length + 4]);
    (channels == 3 ? filterRows<3> : filterRows<4>)(image, first, end, rows.get());
    const std::span<const std::uint8_t> filtered(rows.get(), length);
    Band band{deflatePixels(filtered, channels, last),
              libdeflate_adler32(1, filtered.data(), length), length, 0};
    band.crc = crcOf(band.deflated.bytes());
    return band;
}

// The picture's bands in order, compressed side by side.
std::vector<Band> compressBands(const platform::PixelView& image, int channels) {
    const auto rowCount = static_cast<std::size_t>(image.height);
    const std::size_t filteredBytes =
        rowCount * (static_cast<std::size_t>(image.width) * channels + 1);
    const std::size_t bandCount =
        std::clamp<std::size_t>(filteredBytes / kBytesPerBand, 1, std::min(kMaxBands, rowCount));
    std::vector<Band> bands(bandCount);
    std::atomic<std::size_t> nextBand{0};
    const auto encodeWhatIsLeft = [&] {
        for (std::size_t at = nextBand++; at < bandCount; at = nextBand++) {
            bands[at] = compressBand(image, channels, rowCount * at / bandCount,
                                     rowCount * (at + 1) / bandCount, at + 1 == bandCount);
        }
    };
    std::vector<std::jthread> helpers;
    for (std::size_t thread = 1; thread < std::min(kMaxThreads, bandCount); ++thread) {
        try {
            helpers.emplace_back(encodeWhatIsLeft);
        } catch (const std::system_error&) {
            // No thread to spare: the ones there are do its bands.
            break;
        }
    }
    encodeWhatIsLeft();
    helpers.clear();
    return bands;
}

// The image data chunk: the zlib stream of the bands (its header, the bands, the Adler-32 of the
// rows), its CRC-32 combined from the bands' own so the compressed bytes are not read again.
void appendImageData(std::vector<std::uint8_t>& png, const std::vector<Band>& bands) {
    // Deflate, a 32 KiB window, the fastest level; the pair is a multiple of 31 as zlib requires.
    constexpr std::uint8_t typeAndHeader[] = {'I', 'D', 'A', 'T', 0x78, 0x01};
    std::size_t length = 2 + 4;
    for (const Band& band : bands) {
        length += band.deflated.size;
    }
    appendBigEndian(png, static_cast<std::uint32_t>(length));
    png.insert(png.end(), std::begin(typeAndHeader), std::end(typeAndHeader));
    uLong crc = crcOf(typeAndHeader);
    uLong adler = 1;
    for (const Band& band : bands) {
        png.insert(png.end(), band.deflated.bytes().begin(), band.deflated.bytes().end());
        crc = crc32_combine(crc, band.crc, static_cast<z_off_t>(band.deflated.size));
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    const std::size_t adlerAt = png.size();
    appendBigEndian(png, static_cast<std::uint32_t>(adler));
    appendBigEndian(png, crcOf(std::span(png).subspan(adlerAt), static_cast<std::uint32_t>(crc)));
}

// The picture's PNG, its alpha left out when `opaque`.
Result<std::vector<std::uint8_t>> encodeRows(const platform::PixelView& image, bool opaque) {
    if (image.empty() || image.rgba.size() != image.byteSize()) {
        return Failure{"PNG encoding: the picture is empty or its bytes do not match its size " +
                       std::to_string(image.width) + "x" + std::to_string(image.height)};
    }
    const std::vector<Band> bands = compressBands(image, opaque ? 3 : 4);
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    // Bit depth 8, the colour type, then deflate, adaptive filtering and no interlacing.
    header.insert(header.end(), {8, opaque ? kColorTypeRgb : kColorTypeRgba, 0, 0, 0});
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::size_t compressed = 0;
    for (const Band& band : bands) {
        compressed += band.deflated.size;
    }
    png.reserve(png.size() + compressed + 64);
    appendChunk(png, "IHDR", header);
    appendImageData(png, bands);
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace

Result<std::vector<std::uint8_t>> encodePng(const platform::PixelImage& image) {
    const platform::PixelView view(image);
    return encodeRows(view, !view.empty() && isOpaque(view));
}

Result<std::vector<std::uint8_t>> encodeOpaquePng(const platform::PixelView& image) {
    return encodeRows(image, true);
}

Result<glm::ivec2> checkPng(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof signature || !std::equal(signature, signature + 8, bytes.begin())) {
        return Failure{"not a readable PNG: no PNG signature"};
    }
    const auto bigEndian = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at]) << 24 |
               static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
               static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    constexpr std::size_t lengthAndType = 8;
    constexpr std::size_t checksum = 4;
    std::optional<glm::ivec2> size;
    for (std::size_t at = sizeof signature; at + lengthAndType + checksum <= bytes.size();) {
        const std::size_t length = bigEndian(at);
        if (length > kMaxChunkBytes || at + lengthAndType + length + checksum > bytes.size()) {
            break;
        }
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const std::uint8_t* typeAndData = &bytes[at + 4];
        if (crcOf({typeAndData, 4 + length}) != bigEndian(at + lengthAndType + length)) {
            return Failure{"not a readable PNG: chunk " + std::string(type) +
                           " is damaged (its checksum is wrong)"};
        }
        if (!size && type != "IHDR") {
            return Failure{"not a readable PNG: no header chunk first"};
        }
        constexpr std::size_t headerLength = 13;
        if (type == "IHDR" && length != headerLength) {
            return Failure{"not a readable PNG: the header chunk is not 13 bytes"};
        }
        if (type == "IHDR") {
            const std::uint32_t width = bigEndian(at + lengthAndType);
            const std::uint32_t height = bigEndian(at + lengthAndType + 4);
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
                return Failure{"not a readable PNG: unusable size " + std::to_string(width) + "x" +
                               std::to_string(height)};
            }
            if (auto refused = refuseLarge(width, height)) {
                return *refused;
            }
            size = glm::ivec2{static_cast<int>(width), static_cast<int>(height)};
        }
        if (type == "IEND") {
            return *size;
        }
        at += lengthAndType + length + checksum;
    }
    return Failure{"not a readable PNG: cut short (no end chunk)"};
}

bool checkPngCouldGive(double width, double height) {
    const auto usableSide = [](double side) {
        return side >= 1 && side <= kMaxSide && side == std::floor(side);
    };
    return usableSide(width) && usableSide(height) &&
           !refuseLarge(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
}

Result<platform::PixelImage> decodePng(std::span<const std::uint8_t> bytes) {
    Context context(spng_ctx_new(0));
    if (!context) {
        return Failure{"PNG decoding: out of memory"};
    }
    spng_set_image_limits(context.get(), kMaxSide, kMaxSide);
    spng_set_chunk_limits(context.get(), kMaxChunkBytes, kMaxChunkBytes);
    spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
    spng_ihdr header{};
    if (int error = spng_get_ihdr(context.get(), &header)) {
        return spngFailure("not a readable PNG", error);
    }
    if (auto refused = refuseLarge(header.width, header.height)) {
        return *refused;
    }
    std::size_t size = 0;
    if (int error = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size)) {
        return spngFailure("PNG decoding", error);
    }
    platform::PixelImage image;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.rgba.resize(size);
    if (int error = spng_decode_image(context.get(), image.rgba.data(), size, SPNG_FMT_RGBA8,
                                      SPNG_DECODE_TRNS)) {
        return spngFailure("PNG decoding", error);
    }
    return image;
}

Result<platform::PixelImage> readPngFile(const std::filesystem::path& path) {
    return decodeFile<platform::PixelImage>(path, "PNG", decodePng);
}

}  // namespace zarvolt::engine
