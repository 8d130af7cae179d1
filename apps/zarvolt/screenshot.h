#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zarvolt::engine {
class RenderDevice;
}

namespace zarvolt::program {

// The frame as drawn so far, as a PNG file; the error line when it cannot be written.
std::optional<std::string> saveScreenshot(const engine::RenderDevice& device,
                                          const std::filesystem::path& file);

}  // namespace zarvolt::program
