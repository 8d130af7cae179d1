#pragma once

#include <filesystem>

namespace zarvolt::engine {

// The folder the run reads its scenes, templates and resources from: the program's `--assets`,
// or else the environment's ZARVOLT_ASSETS (what the tests set), or else ./assets.
class AssetFolder {
public:
    AssetFolder();

    const std::filesystem::path& root() const { return m_root; }
    void setRoot(std::filesystem::path root) { m_root = std::move(root); }

    std::filesystem::path scenes() const { return m_root / "scenes"; }
    std::filesystem::path templates() const { return m_root / "templates"; }
    std::filesystem::path resources() const { return m_root / "resources"; }

private:
    std::filesystem::path m_root;
};

}  // namespace zarvolt::engine
