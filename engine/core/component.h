#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/reactive/subscription_group.h"
#include "engine/routine/routine.h"

namespace zarvolt::platform {
class Log;
struct Services;
}  // namespace zarvolt::platform

namespace zarvolt::engine {

class Engine;
class Object;
class Random;
class RoutineSet;
class Time;
class Transform;

// Behaviour attached to a scene object. A component overrides only the moments it uses.
//
// The moments, and when they run:
// - onCreate: once, the first time the component's object is active in the hierarchy of a loaded
//   scene: at once when it is added to such an object, when its object (or a parent) is activated,
//   or when its scene finishes loading. It runs whether or not the component is enabled. The
//   objects of a scene, and of any tree built before it is activated, are created in order, depth
//   first: an object's components in the order they were added, then its children in order.
// - onEnable: right after onCreate when the component is enabled, and again each time it becomes
//   enabled and active in the hierarchy (setEnabled(true), or its object activated).
// - onStart: once, just before the component's first onUpdate: in the next frame's start pass
//   after it was first enabled (in the same frame when enabled before that pass).
// - onUpdate: every frame while enabled and active in the hierarchy, after the frame's start pass.
// - onDisable: when it stops being enabled and active in the hierarchy (setEnabled(false), its
//   object or a parent deactivated, or just before onDestroy).
// - onFocus(bool): when the app gains or loses focus, to every component enabled and active in
//   the hierarchy, in the frame's platform-events pass.
// - onDestroy: when the component, its object or its scene is destroyed, once; only for a
//   component whose onCreate ran. Afterwards its routines are stopped, what was tied to it ends,
//   and every Ref to it turns dead.
// Activation is synchronous: setActive, setEnabled and addComponent deliver onCreate, onEnable and
// onDisable before they return. Destroying and scene loads take effect at the end of the frame.
class Component : public Lifetime {
public:
    Component();
    virtual ~Component();

    Object& object() const;
    Transform& transform() const;
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy of a loaded scene.
    bool isActiveAndEnabled() const { return m_enableDelivered; }

    Engine& engine() const;
    const Time& time() const;
    Random& random() const;
    const platform::Services& services() const;
    platform::Log& log() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait; the main loop resumes it after each wait.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle routine);
    // Each routine is cancelled at its wait and its frame freed.
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle routine) const;

    // Ends the subscription when this component is destroyed (at once if it already is);
    // subscription.addTo(component) says the same.
    void tie(Subscription subscription);
    // Runs when this component is destroyed, after onDestroy and the end of what is tied to it.
    void whenDestroyed(std::function<void()> action);

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onDisable() {}
    virtual void onFocus(bool hasFocus) { (void)hasFocus; }
    virtual void onDestroy() {}

private:
    friend class Object;
    friend class UpdateLoop;
    friend class Engine;

    enum class Track : std::uint8_t { None, PendingStart, Starting, Updating };

    void deliverActivation();
    void deliverEnable();
    void deliverDisable();
    void deliverDestruction();
    void endLifetime();
    void runStart();

    Object* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_enableDelivered = false;
    bool m_started = false;
    bool m_destroyDelivered = false;
    Track m_track = Track::None;
    std::size_t m_trackIndex = 0;
    std::unique_ptr<RoutineSet> m_routines;
    SubscriptionGroup m_tied;
    std::vector<std::function<void()>> m_endActions;
};

}  // namespace zarvolt::engine

#include "engine/core/object.h"
