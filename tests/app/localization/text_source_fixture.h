/*
 * Gives a test an engine whose asset folder is a temporary directory, so an XML document written
 * by name lands under its resources folder.
 */
#pragma once

#include <string>

#include "engine/data/asset_folder.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::test {

// An engine run whose built-in resources are documents a test writes.
class TextSourceRun {
public:
    // The body runs once both members exist, so it can use m_assets although that is declared
    // after h.
    explicit TextSourceRun(platform::DeviceLanguage language) : h({.language = language}) {
        std::filesystem::create_directories(m_assets / "resources");
        h.engine().runState<engine::AssetFolder>().setRoot(m_assets.path());
    }

    void writeDocument(const std::string& name, const std::string& xml) {
        writeFile(m_assets / "resources" / (name + ".xml"), xml);
    }

    EngineHarness h;

private:
    TempDir m_assets;
};

}  // namespace zarvolt::test
