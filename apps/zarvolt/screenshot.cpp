#include "apps/zarvolt/screenshot.h"

#include <fstream>

#include "engine/render/png.h"
#include "engine/render/render_device.h"

namespace zarvolt::program {
namespace {

// The screen is opaque, but blending translucent pictures over it leaves alpha a step or two
// under full; a saved picture with such pixels would show the viewer's checkerboard through.
platform::PixelImage opaque(platform::PixelImage pixels) {
    for (std::size_t at = 3; at < pixels.rgba.size(); at += 4) {
        pixels.rgba[at] = 255;
    }
    return pixels;
}

}  // namespace

std::optional<std::string> saveScreenshot(const engine::RenderDevice& device,
                                          const std::filesystem::path& file) {
    auto png = engine::encodePng(opaque(device.readPixels()));
    if (!png) {
        return "cannot encode " + file.string() + ": " + png.error();
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()),
              static_cast<std::streamsize>(png->size()));
    out.close();
    if (!out) {
        return "cannot write " + file.string();
    }
    return std::nullopt;
}

}  // namespace zarvolt::program
