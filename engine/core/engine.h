#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_stage.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/run_state.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/update_loop.h"
#include "platform/handler_list.h"
#include "platform/services.h"

namespace zarvolt::platform {
class FrameClock;
class Log;
}  // namespace zarvolt::platform

namespace zarvolt::engine {

// One engine run: the scenes, the frame, the scheduler, input, the random source and the per-run
// state, over the platform services the backend lends it (they must outlive the engine).
//
// One frame, step(), in order: PollEvents hooks (the cameras' newest pictures first); input for the
// frame and focus changes (onFocus), the host's focus events included;
// DispatchInput hooks; pending onStart; onUpdate; timers and routine waits due on game time;
// Tweens, Physics, Draw and EndOfFrame hooks; end-of-frame waits; destroys, then a requested
// scene load (and the destroys its moments requested).
class Engine {
public:
    using StageHook = std::function<void()>;

    // services.clock drives game time; without one the engine runs on a fixed 1/60 s step.
    explicit Engine(const platform::Services& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void step();
    bool inFrame() const { return m_inFrame; }

    const Time& time() const { return m_time; }
    Random& random() { return m_random; }
    Input& input() { return m_input; }
    Scheduler& scheduler() { return m_scheduler; }
    SceneManager& scenes() { return *m_scenes; }
    const platform::Services& services() const { return m_services; }
    platform::Log& log() const { return *m_services.log; }

    template <class T>
    T& runState() {
        return m_runState.get<T>();
    }

    // Hooks run in the order they were added; they live as long as the engine run.
    void addStageHook(FrameStage stage, StageHook hook);

    // At the end of the current frame (of the next one when called between frames), or at the end
    // of the frame in which `delay` seconds of game time have passed.
    void destroy(Object& object, double delay = 0);
    void destroy(Component& component, double delay = 0);

    // Any live component of the type in the loaded scenes (active scene first).
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;

private:
    friend class Component;
    friend class Object;
    friend class Scene;
    friend class SceneManager;

    struct Doomed {
        Ref<Object> object;
        Ref<Component> component;
    };

    void runHooks(FrameStage stage);
    void deliverFocus(bool hasFocus);
    void runDestroys();
    void destroyNow(Object& object);
    void destroyNow(Component& component);
    void queueDestroy(Doomed doomed, double delay);

    platform::Services m_services;
    std::unique_ptr<platform::Log> m_fallbackLog;
    std::unique_ptr<platform::FrameClock> m_fallbackClock;
    platform::HandlerId m_hostFocusHandler = 0;
    Time m_time;
    Random m_random;
    Input m_input;
    Scheduler m_scheduler{m_time};
    UpdateLoop m_loop;
    std::array<std::vector<StageHook>, kFrameStageCount> m_hooks;
    std::vector<Doomed> m_doomed;
    bool m_inFrame = false;
    RunState m_runState{*this};
    std::unique_ptr<SceneManager> m_scenes;
};

template <class T>
T* Engine::findComponent(bool includeInactive) const {
    T* found = nullptr;
    m_scenes->forEachLoadedScene([&](const Scene& scene) {
        if (!found) {
            found = scene.findComponent<T>(includeInactive);
        }
    });
    return found;
}

template <class T>
std::vector<T*> Engine::findComponents(bool includeInactive) const {
    std::vector<T*> found;
    m_scenes->forEachLoadedScene(
        [&](const Scene& scene) { scene.collectComponents<T>(includeInactive, found); });
    return found;
}

namespace detail {
// The engine of the run in progress, for the one path that has no other way to reach it: a dead
// Ref's stand-in. Null when no engine exists.
Engine* runningEngine();
}  // namespace detail

}  // namespace zarvolt::engine
