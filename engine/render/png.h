#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/result.h"
#include "platform/pixel_image.h"

namespace zarvolt::engine {

// 8-bit RGBA PNG bytes of the picture. Tuned for speed: screenshots are encoded while the app runs.
Result<std::vector<std::uint8_t>> encodePng(const platform::PixelImage& image);

// Any PNG (palette, grey, 16-bit, interlaced) comes back as 8-bit RGBA.
Result<platform::PixelImage> decodePng(std::span<const std::uint8_t> bytes);
Result<platform::PixelImage> readPngFile(const std::filesystem::path& path);

}  // namespace zarvolt::engine
