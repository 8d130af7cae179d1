#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/pixel_image.h"

namespace zarvolt::platform {

// How the desktop's Java classes read and write PNG pictures. The program hands in the engine's
// codec, so a bitmap decodes exactly as the app's own pictures do. Each sets `error` to one line
// when it gives nothing.
struct PngCodec {
    using Decode = std::function<std::optional<PixelImage>(std::span<const std::uint8_t> bytes,
                                                           std::string& error)>;
    using Encode = std::function<std::optional<std::vector<std::uint8_t>>(const PixelImage& image,
                                                                          std::string& error)>;
    Decode decode;
    Encode encode;
};

}  // namespace zarvolt::platform
