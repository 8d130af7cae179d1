#include "apps/zarvolt/screenshot.h"

#include <fstream>

#include "engine/render/png.h"
#include "engine/render/render_device.h"

namespace zarvolt::program {

std::optional<std::string> saveScreenshot(const engine::RenderDevice& device,
                                          const std::filesystem::path& file) {
    auto png = engine::encodePng(device.readPixels());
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
