/*
 * Writes the drawn frame to a PNG file and gives an error line, or no value when it worked. The
 * name is checked first, then the whole picture is encoded in memory. The file is opened, and so
 * emptied, only after both, which leaves an existing picture as it was when either of them fails.
 */
#include "apps/zarvolt/screenshot.h"

#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/render/png.h"
#include "engine/render/render_device.h"

namespace zarvolt::program {
namespace {

// A screenshot replaces an earlier screenshot only, never a file of another kind by a mistyped
// name.
std::optional<std::string> refuseToReplace(const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link is refused below even when it leads to a
    // PNG.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return "will not replace " + file.string() + ": it is not a regular file";
    }
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    std::ifstream in(file, std::ios::binary);
    std::string start(kSignature.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A file shorter than the signature fails the read, so it is refused like one with other
    // bytes.
    if (!in || start != kSignature) {
        return "will not replace " + file.string() + ": it is not a PNG picture";
    }
    return std::nullopt;
}

// A frame in memory is encoded where it lies, with no copy of it; a window's is read back first.
engine::Result<std::vector<std::uint8_t>> encodeFrame(const engine::RenderDevice& device) {
    if (const auto frame = device.frameInMemory()) {
        return engine::encodeOpaquePng(*frame);
    }
    const platform::PixelImage frame = device.readPixels();
    return engine::encodeOpaquePng(platform::PixelView(frame));
}

}  // namespace

std::optional<std::string> saveScreenshot(const engine::RenderDevice& device,
                                          const std::filesystem::path& file) {
    if (auto refused = refuseToReplace(file)) {
        return refused;
    }
    auto png = encodeFrame(device);
    if (!png) {
        return "cannot encode " + file.string() + ": " + png.error();
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()),
              static_cast<std::streamsize>(png->size()));
    out.close();
    // Asked after close(), which writes out what is still buffered; a failed open or write shows
    // here too.
    if (!out) {
        return "cannot write " + file.string();
    }
    return std::nullopt;
}

}  // namespace zarvolt::program
