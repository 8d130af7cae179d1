#include "engine/render/png.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/decode_file.h"

namespace zarvolt::engine {
namespace {

// Larger pictures are refused rather than allocated: a corrupt header must not claim gigabytes.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::size_t kMaxChunkBytes = 64 * 1024 * 1024;
// zlib level 1 with only the Up filter, and RGB when every pixel is opaque (a quarter less to
// compress): bench/engine/render/png_bench.cpp measures it against libspng's defaults and
// stb_image_write.
constexpr int kCompressionLevel = 1;
constexpr int kFilterChoice = SPNG_FILTER_CHOICE_UP;

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

Failure spngFailure(const std::string& what, int error) {
    return Failure{what + ": " + spng_strerror(error)};
}

bool isOpaque(const platform::PixelImage& image) {
    for (std::size_t at = 3; at < image.rgba.size(); at += 4) {
        if (image.rgba[at] != 255) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> withoutAlpha(const platform::PixelImage& image) {
    std::vector<std::uint8_t> rgb(image.rgba.size() / 4 * 3);
    auto out = rgb.begin();
    for (auto in = image.rgba.begin(); in != image.rgba.end(); in += 4) {
        out = std::copy(in, in + 3, out);
    }
    return rgb;
}

}  // namespace

Result<std::vector<std::uint8_t>> encodePng(const platform::PixelImage& image) {
    if (image.empty() || image.rgba.size() != image.byteSize()) {
        return Failure{"PNG encoding: the picture is empty or its bytes do not match its size " +
                       std::to_string(image.width) + "x" + std::to_string(image.height)};
    }
    Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        return Failure{"PNG encoding: out of memory"};
    }
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, kCompressionLevel);
    spng_set_option(context.get(), SPNG_FILTER_CHOICE, kFilterChoice);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    const bool opaque = isOpaque(image);
    header.color_type = opaque ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context.get(), &header);
    const std::vector<std::uint8_t> rgb =
        opaque ? withoutAlpha(image) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t>& pixels = opaque ? rgb : image.rgba;
    if (int error = spng_encode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG,
                                      SPNG_ENCODE_FINALIZE)) {
        return spngFailure("PNG encoding", error);
    }
    std::size_t length = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(context.get(), &length, &error);
    if (buffer == nullptr) {
        return spngFailure("PNG encoding", error);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::vector<std::uint8_t> png(bytes, bytes + length);
    std::free(buffer);
    return png;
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
