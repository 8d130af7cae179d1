#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/rect_f.h"
#include "tests/apps/zarvolt/headless_program.h"

namespace zarvolt::program {

// The shipped main scene's game screen with the pistol, over no camera, reached as a person
// reaches it: past the first start's consent (not asked again on a data folder that holds it),
// through the chooser, and past the interstitial of the second screen change.
class GameScreen {
public:
    explicit GameScreen(WindowSize size,
                        const std::optional<std::filesystem::path>& dataFolder = std::nullopt)
        : m_p(size, HeadlessProgram::repositoryAssets(), dataFolder) {
        const bool consented = m_p.run("advance 0.5\nexpect scene main") == std::nullopt;
        EXPECT_EQ(m_p.run(std::string(consented ? "" : "tap /Canvas/Fade/Landscape/Ok\n") +
                          "advance 0.5\ntap /Canvas/Menu/Play\nadvance 0.5\n"
                          "tap /Canvas/Choose/Pages/Page0/Item0\nadvance 0.5\n"
                          "tap ad:close\nadvance 0.5\nexpect active /Canvas/Menu false\n"
                          "expect active /Canvas/Game true"),
                  std::nullopt);
    }

    HeadlessProgram& program() { return m_p; }

    // The object at a path in any loaded scene.
    engine::Object* find(const std::string& path) {
        engine::Object* found = nullptr;
        m_p.program().engine().scenes().forEachLoadedScene([&](const engine::Scene& scene) {
            found = found != nullptr ? found : scene.findObject(path);
        });
        if (found == nullptr) {
            ADD_FAILURE() << "no object at " << path;
        }
        return found;
    }

    // Where an element's rectangle is on the screen, in device pixels from the top-left corner.
    engine::RectF onScreen(const std::string& path) {
        engine::Object* found = find(path);
        if (found == nullptr || found->rectTransform() == nullptr) {
            ADD_FAILURE() << "no UI element at " << path;
            return {};
        }
        const engine::RectF rect = found->rectTransform()->rect();
        const glm::mat4 toWorld = found->transform().localToWorld();
        const glm::vec2 low(toWorld * glm::vec4(rect.x, rect.y, 0, 1));
        const glm::vec2 high(toWorld * glm::vec4(rect.xMax(), rect.yMax(), 0, 1));
        const engine::RectF canvas{low.x, low.y, high.x - low.x, high.y - low.y};
        return m_p.program().screenMapping().fit.canvasToScreen(canvas);
    }
    glm::vec2 centre(const std::string& path) {
        const engine::RectF rect = onScreen(path);
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }

private:
    HeadlessProgram m_p;
};

}  // namespace zarvolt::program
