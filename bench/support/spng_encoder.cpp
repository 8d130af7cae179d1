/*
 * Encodes a picture to PNG in memory with libspng, as a yardstick for another encoder. The chosen
 * settings decide both the compression options and the pixel layout: the opaque variant first
 * strips alpha through rgbOf, the default one passes the RGBA bytes on as they are. Any failure
 * yields an empty vector.
 */
#include "bench/support/spng_encoder.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

namespace zarvolt::bench {
namespace {

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

}  // namespace

std::vector<std::uint8_t> rgbOf(const platform::PixelImage& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.rgba.size() / 4 * 3);
    // Steps a whole pixel at a time, so the byte count must be a multiple of 4 for the loop to
    // meet end().
    for (auto in = image.rgba.begin(); in != image.rgba.end(); in += 4) {
        rgb.insert(rgb.end(), in, in + 3);
    }
    return rgb;
}

std::vector<std::uint8_t> encodeWithSpng(const platform::PixelImage& image, SpngSettings settings) {
    const std::unique_ptr<spng_ctx, ContextDeleter> context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        return {};
    }
    const bool ours = settings == SpngSettings::OursForOpaque;
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    if (ours) {
        spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
        spng_set_option(context.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    }
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = ours ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context.get(), &header);
    // `pixels` only refers to one of the two vectors, so `rgb` must stay alive until encoding is
    // done; with the defaults it stays empty and nothing is copied.
    const std::vector<std::uint8_t> rgb = ours ? rgbOf(image) : std::vector<std::uint8_t>{};
    const std::vector<std::uint8_t>& pixels = ours ? rgb : image.rgba;
    // SPNG_FMT_PNG means the bytes are already in the header's format, so colour type and buffer
    // must change together.
    if (spng_encode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        return {};
    }
    std::size_t length = 0;
    int error = 0;
    // The finished buffer passes to the caller and comes from malloc, hence std::free.
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> buffer(
        static_cast<std::uint8_t*>(spng_get_png_buffer(context.get(), &length, &error)),
        &std::free);
    if (!buffer) {
        return {};
    }
    return {buffer.get(), buffer.get() + length};
}

}  // namespace zarvolt::bench
