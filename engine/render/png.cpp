#include "engine/render/png.h"

#include <spng.h>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "engine/decode_file.h"
#include "engine/render/pixel_deflate.h"

namespace zarvolt::engine {
namespace {

// Larger pictures are refused rather than allocated: a corrupt header must not claim gigabytes.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::size_t kMaxChunkBytes = 64 * 1024 * 1024;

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
// budget. bench/engine/render/png_bench.cpp measures it against fpng, libspng and
// stb_image_write.
constexpr std::uint8_t kUpFilter = 2;
constexpr std::size_t kMaxBands = 4;
// Below this much filtered data a band is not worth a thread.
constexpr std::size_t kBytesPerBand = 256 * 1024;
constexpr std::uint8_t kColorTypeRgb = 2;
constexpr std::uint8_t kColorTypeRgba = 6;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.insert(out.end(),
               {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

// Length, type, data and the CRC-32 of type and data.
void appendChunk(std::vector<std::uint8_t>& png, const char (&type)[5],
                 std::span<const std::uint8_t> data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    appendBigEndian(png, static_cast<std::uint32_t>(crc32_z(
                             crc32_z(0, nullptr, 0), png.data() + typeAt, png.size() - typeAt)));
}

bool isOpaque(const platform::PixelImage& image) {
    for (std::size_t at = 3; at < image.rgba.size(); at += 4) {
        if (image.rgba[at] != 255) {
            return false;
        }
    }
    return true;
}

// Rows [first, end) as PNG stores them before compression: a filter byte, then each byte less the
// one above it (the row above the picture counts as zeros).
std::vector<std::uint8_t> filteredRows(const platform::PixelImage& image, int channels,
                                       std::size_t first, std::size_t end) {
    const std::size_t width = static_cast<std::size_t>(image.width);
    const std::size_t stride = width * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> rows((stride + 1) * (end - first));
    std::vector<std::uint8_t> above(stride, 0);
    std::vector<std::uint8_t> current(stride);
    const auto readRow = [&](std::size_t y, std::vector<std::uint8_t>& into) {
        const std::uint8_t* pixel = &image.rgba[y * width * 4];
        for (std::size_t x = 0, at = 0; x < width; ++x, pixel += 4) {
            for (int c = 0; c < channels; ++c) {
                into[at++] = pixel[c];
            }
        }
    };
    if (first > 0) {
        readRow(first - 1, above);
    }
    auto out = rows.begin();
    for (std::size_t y = first; y < end; ++y) {
        readRow(y, current);
        *out++ = kUpFilter;
        out = std::transform(current.begin(), current.end(), above.begin(), out,
                             [](std::uint8_t byte, std::uint8_t up) {
                                 return static_cast<std::uint8_t>(byte - up);
                             });
        std::swap(above, current);
    }
    return rows;
}

// One band of the picture's deflate stream, and the band's Adler-32 and length, for the checksum
// of the whole.
struct Band {
    std::vector<std::uint8_t> deflated;
    uLong adler = 0;
    std::size_t length = 0;
};

Band compressBand(std::span<const std::uint8_t> rows, int channels, bool last) {
    return Band{deflatePixels(rows, channels, last),
                adler32_z(adler32_z(0, nullptr, 0), rows.data(), rows.size()), rows.size()};
}

// The zlib stream of the whole picture: the header, the bands in order, the Adler-32 checksum.
std::vector<std::uint8_t> compressPicture(const platform::PixelImage& image, int channels) {
    const auto rowCount = static_cast<std::size_t>(image.height);
    const std::size_t filteredBytes =
        rowCount * (static_cast<std::size_t>(image.width) * channels + 1);
    const std::size_t bandCount =
        std::clamp<std::size_t>(filteredBytes / kBytesPerBand, 1, std::min(kMaxBands, rowCount));
    std::vector<Band> bands(bandCount);
    const auto encode = [&](std::size_t at) {
        const std::size_t first = rowCount * at / bandCount;
        const std::size_t end = rowCount * (at + 1) / bandCount;
        bands[at] =
            compressBand(filteredRows(image, channels, first, end), channels, at + 1 == bandCount);
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t at = 1; at < bandCount; ++at) {
            try {
                helpers.emplace_back(encode, at);
            } catch (const std::system_error&) {
                // No thread to spare: this band is compressed here instead.
                encode(at);
            }
        }
        encode(0);
    }
    // Deflate, a 32 KiB window, the fastest level; the pair is a multiple of 31 as zlib requires.
    std::vector<std::uint8_t> stream{0x78, 0x01};
    uLong adler = adler32_z(0, nullptr, 0);
    for (const Band& band : bands) {
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    appendBigEndian(stream, static_cast<std::uint32_t>(adler));
    return stream;
}

}  // namespace

Result<std::vector<std::uint8_t>> encodePng(const platform::PixelImage& image) {
    if (image.empty() || image.rgba.size() != image.byteSize()) {
        return Failure{"PNG encoding: the picture is empty or its bytes do not match its size " +
                       std::to_string(image.width) + "x" + std::to_string(image.height)};
    }
    const bool opaque = isOpaque(image);
    const int channels = opaque ? 3 : 4;
    const std::vector<std::uint8_t> stream = compressPicture(image, channels);
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(image.width));
    appendBigEndian(header, static_cast<std::uint32_t>(image.height));
    // Bit depth 8, the colour type, then deflate, adaptive filtering and no interlacing.
    header.insert(header.end(), {8, opaque ? kColorTypeRgb : kColorTypeRgba, 0, 0, 0});
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.reserve(png.size() + stream.size() + 64);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", {});
    return png;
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
        if (crc32_z(crc32_z(0, nullptr, 0), typeAndData, 4 + length) !=
            bigEndian(at + lengthAndType + length)) {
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
            size = glm::ivec2{static_cast<int>(width), static_cast<int>(height)};
        }
        if (type == "IEND") {
            return *size;
        }
        at += lengthAndType + length + checksum;
    }
    return Failure{"not a readable PNG: cut short (no end chunk)"};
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
