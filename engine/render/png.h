#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/result.h"
#include "platform/pixel_image.h"

namespace zarvolt::engine {

// 8-bit RGBA PNG bytes of the picture. Tuned for speed: screenshots are encoded while the app runs.
Result<std::vector<std::uint8_t>> encodePng(const platform::PixelImage& image);
// The picture as opaque whatever its alpha bytes say (a frame of the screen, read where it lies):
// the bytes encodePng gives once every alpha is made full.
Result<std::vector<std::uint8_t>> encodeOpaquePng(const platform::PixelView& image);

// The picture's size, once the file's structure holds: the signature, the header first with a size
// decodePng accepts, every chunk whole with its checksum right, the end chunk last. Cheap next to
// decoding, so a picture can be checked when it is loaded and decoded when it is first needed.
Result<glm::ivec2> checkPng(std::span<const std::uint8_t> bytes);
// Whether checkPng gives this size for some file: a size remembered from an earlier check is
// taken only then.
bool checkPngCouldGive(double width, double height);

// Any PNG (palette, grey, 16-bit, interlaced) comes back as 8-bit RGBA.
Result<platform::PixelImage> decodePng(std::span<const std::uint8_t> bytes);
Result<platform::PixelImage> readPngFile(const std::filesystem::path& path);

}  // namespace zarvolt::engine
