/*
 * Drives one engine run: it fills in missing services, advances the frame and carries out
 * destruction. step reads the clock first, so all later passes see the same time, then runs hooks,
 * component callbacks and scheduled work in a fixed order. Destroy requests only join m_doomed,
 * which is emptied near the end of the frame, so objects aren't freed by a request while callbacks
 * are still using them. The constructor and destructor also keep the list of running engines that
 * runningEngine reads.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/component.h"
#include "platform/app_host.h"
#include "platform/cameras.h"
#include "platform/contract.h"
#include "platform/log.h"
#include "platform/virtual_clock.h"

namespace zarvolt::engine {

namespace {

// Lines still go somewhere when a backend lends no log.
class StderrLog : public platform::Log {
public:
    void info(std::string_view line) override { write("info", line); }
    void error(std::string_view line) override { write("error", line); }

private:
    static void write(const char* level, std::string_view line) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "zarvolt %s: %.*s\n", level, static_cast<int>(line.size()),
                     line.data());
    }
};

std::vector<Engine*>& runningEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

void collectEnabled(const Object& object, std::vector<Ref<Component>>& found) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (object.component(i).isActiveAndEnabled()) {
            found.emplace_back(object.component(i));
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        collectEnabled(object.child(i), found);
    }
}

}  // namespace

// The newest engine still alive: with A created before B this is B, and A again once B is
// destroyed.
Engine* detail::runningEngine() {
    auto& engines = runningEngines();
    return engines.empty() ? nullptr : engines.back();
}

Engine::Engine(const platform::Services& services) : m_services(services) {
    // m_services is the engine's own copy, so the fallbacks don't show in the caller's struct.
    // They are owned by the engine.
    if (!m_services.log) {
        m_fallbackLog = std::make_unique<StderrLog>();
        m_services.log = m_fallbackLog.get();
    }
    if (!m_services.clock) {
        m_fallbackClock = std::make_unique<platform::VirtualClock>();
        m_services.clock = m_fallbackClock.get();
    }
    if (m_services.cameras) {
        addStageHook(FrameStage::PollEvents, [cameras = m_services.cameras] { cameras->update(); });
    }
    if (m_services.host) {
        m_hostFocusHandler = m_services.host->addFocusHandler(
            [this](bool hasFocus) { m_input.feedFocus(hasFocus); });
    }
    m_scenes = std::make_unique<SceneManager>(*this);
    runningEngines().push_back(this);
}

Engine::~Engine() {
    // The handler captures this, so it is removed before anything is torn down.
    if (m_services.host) {
        m_services.host->removeFocusHandler(m_hostFocusHandler);
    }
    // Scenes unload while the scheduler, update loop and run state still exist, because ending
    // components stop their routines and leave the loop.
    m_scenes->unloadAll();
    m_scheduler.clear();
    for (auto& hooks : m_hooks) {
        hooks.clear();
    }
    m_runState.clear();
    m_scenes.reset();
    std::erase(runningEngines(), this);
}

void Engine::addStageHook(FrameStage stage, StageHook hook) {
    m_hooks[static_cast<std::size_t>(stage)].push_back(std::move(hook));
}

void Engine::runHooks(FrameStage stage) {
    auto& hooks = m_hooks[static_cast<std::size_t>(stage)];
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        hooks[i]();
    }
}

void Engine::step() {
    // A nested call is reported and dropped before the clock is read, so game time doesn't advance
    // twice.
    if (m_inFrame) {
        platform::contractFailed(&log(), "Engine::step called from inside a frame");
        return;
    }
    m_inFrame = true;
    const platform::FrameClock::Tick tick = m_services.clock->nextFrame();
    ++m_time.m_frameCount;
    m_time.m_gameTime = tick.time;
    m_time.m_deltaTime = tick.delta;
    m_time.m_timeSinceStart = m_services.clock->sinceStart();

    runHooks(FrameStage::PollEvents);
    for (bool hasFocus : m_input.beginFrame()) {
        deliverFocus(hasFocus);
    }
    runHooks(FrameStage::DispatchInput);
    m_loop.runStarts();
    m_loop.runUpdates();
    m_scheduler.runDue();
    runHooks(FrameStage::Tweens);
    runHooks(FrameStage::Physics);
    runHooks(FrameStage::Draw);
    runHooks(FrameStage::EndOfFrame);
    m_scheduler.runEndOfFrame();
    runDestroys();
    if (m_scenes->runPendingLoad()) {
        runDestroys();
    }
    m_inFrame = false;
}

void Engine::deliverFocus(bool hasFocus) {
    // Receivers are gathered before the first onFocus, since a handler may change the scene tree.
    // Each is looked up and tested again just before its turn, so one disabled by an earlier
    // handler is skipped.
    std::vector<Ref<Component>> receivers;
    m_scenes->forEachLoadedScene([&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            collectEnabled(scene.root(i), receivers);
        }
    });
    for (const Ref<Component>& receiver : receivers) {
        if (Component* component = receiver.get(); component && component->isActiveAndEnabled()) {
            component->onFocus(hasFocus);
        }
    }
}

void Engine::destroy(Object& object, double delay) {
    queueDestroy({Ref<Object>(object), {}}, delay);
}

void Engine::destroy(Component& component, double delay) {
    queueDestroy({{}, Ref<Component>(component)}, delay);
}

void Engine::queueDestroy(Doomed doomed, double delay) {
    if (delay <= 0) {
        m_doomed.push_back(std::move(doomed));
        return;
    }
    // The timer only queues the request. Timers run before runDestroys in a step, so the target
    // goes in the same frame in which the delay ends.
    m_scheduler.after(delay, [this, doomed = std::move(doomed)] { m_doomed.push_back(doomed); });
}

void Engine::runDestroys() {
    while (!m_doomed.empty()) {
        // Takes the whole batch out first. Requests made by onDisable or onDestroy land in the
        // emptied m_doomed and are handled by the next round of the outer loop, within the same
        // frame.
        for (const Doomed& doomed : std::exchange(m_doomed, {})) {
            if (Object* object = doomed.object.get()) {
                destroyNow(*object);
            } else if (Component* component = doomed.component.get()) {
                destroyNow(*component);
            }
        }
    }
}

void Engine::destroyNow(Object& object) {
    if (object.m_dying || !object.m_scene) {
        return;
    }
    object.disableForDestruction();
    object.destroyComponents();
    object.markSubtreeDead();
    // Resetting the released owner pointer ends the object, so the reference must not be used
    // after this.
    object.releaseFromOwner().reset();
}

void Engine::destroyNow(Component& component) {
    if (component.m_destroyDelivered) {
        return;
    }
    // Callbacks run before markDead, so Refs to the component still count as alive during
    // onDestroy. The owner's list is searched only afterwards, since those callbacks may have
    // changed it.
    component.deliverDestruction();
    Object& owner = component.object();
    component.markDead(owner.name());
    auto& components = owner.m_components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& entry) { return entry.get() == &component; });
    // Ownership moves out before the erase, so the component's destructor runs at the end of the
    // function, when the list no longer holds its entry.
    std::unique_ptr<Component> ending = std::move(*it);
    components.erase(it);
}

}  // namespace zarvolt::engine
