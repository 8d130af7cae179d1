/*
 * Holds one replaceable active scene and one kept scene that survives loads. Both loadSceneNow()
 * and runPendingLoad() end in replaceActive(), the one place where scenes are swapped. loadScene()
 * merely records a request in a single slot, so a later request replaces an earlier one, and its
 * index is not checked until the swap.
 */
#include "engine/core/scene_manager.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "platform/contract.h"
#include "platform/log.h"

namespace zarvolt::engine {

SceneManager::SceneManager(Engine& engine)
    : m_engine(engine),
      m_active(std::make_unique<Scene>(engine, -1, "")),
      m_kept(std::make_unique<Scene>(engine, -1, "DontDestroyOnLoad")) {
    // Both start out loaded, so objects put in them can be active before any scene has been added.
    m_active->load();
    m_kept->load();
}

SceneManager::~SceneManager() = default;

int SceneManager::addScene(std::string name, SceneFactory factory) {
    m_factories.push_back({std::move(name), std::move(factory)});
    return sceneCount() - 1;
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t index = 0; index < m_factories.size(); ++index) {
        if (m_factories[index].name == name) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

void SceneManager::loadScene(int buildIndex) {
    m_pending = buildIndex;
}

bool SceneManager::loadSceneNow(int buildIndex) {
    if (m_engine.inFrame()) {
        platform::contractFailed(&m_engine.log(),
                                 "SceneManager::loadSceneNow inside a frame; use loadScene");
        loadScene(buildIndex);
        return false;
    }
    // An earlier request is set aside so that the loop below follows only what the new scenes ask
    // for. It is put back if no newer request remains.
    const std::optional<int> earlier = std::exchange(m_pending, std::nullopt);
    bool loaded = replaceActive(buildIndex);
    // A scene that keeps asking for another on creation ends on the last hop allowed, and what
    // it asked for then waits for the end of the next frame as any other request.
    for (int hop = 0; loaded && m_pending && hop < sceneCount(); ++hop) {
        loaded = runPendingLoad();
    }
    if (!m_pending) {
        m_pending = earlier;
    }
    return loaded;
}

bool SceneManager::replaceActive(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        m_engine.log().error("SceneManager: no scene with build index " +
                             std::to_string(buildIndex) + " (" + std::to_string(sceneCount()) +
                             " scenes are added)");
        return false;
    }
    const Entry& entry = m_factories[static_cast<std::size_t>(buildIndex)];
    auto next = std::make_unique<Scene>(m_engine, buildIndex, entry.name);
    // The new scene is built while the old one is still in place, so a failing factory leaves the
    // active scene untouched.
    if (!entry.factory(*next)) {
        return false;
    }
    m_active->unload();
    m_active = std::move(next);
    m_active->load();
    return true;
}

bool SceneManager::runPendingLoad() {
    if (!m_pending) {
        return false;
    }
    const int buildIndex = *m_pending;
    // Cleared before the load, because the new scene's creation moments may make a request of
    // their own, which a later reset would erase.
    m_pending.reset();
    return replaceActive(buildIndex);
}

void SceneManager::keepAcrossLoads(Object& object) {
    // Ownership sits with the root, so the whole tree moves even when a deep descendant is passed.
    Object& root = object.root();
    if (!root.scene() || root.scene() == m_kept.get()) {
        return;
    }
    const bool wasActive = root.activeInHierarchy();
    m_kept->adopt(root.scene()->release(root));
    // The kept scene is loaded, so a tree taken from a scene still being built becomes active here
    // and gets its moments now; one that was already active gets none.
    root.deliverActivationChange(wasActive);
}

void SceneManager::unloadAll() {
    m_pending.reset();
    m_active->unload();
    m_kept->unload();
}

}  // namespace zarvolt::engine
