#pragma once

#include <functional>
#include <vector>

namespace zarvolt::engine {

// What a control calls when it is used: the listeners scene data binds, then those code adds.
// The two are kept apart so code that clears its own listeners never drops the scene's bindings.
// A listener may add or remove listeners while it runs; that changes the next invoke, not this
// one.
class UiEvent {
public:
    using Listener = std::function<void()>;

    void addPersistentListener(Listener listener);
    std::size_t persistentListenerCount() const { return m_persistent.size(); }

    void addListener(Listener listener);
    // Removes the listeners added by code; the scene's bindings stay.
    void removeAllListeners() { m_added.clear(); }
    std::size_t listenerCount() const { return m_added.size(); }

    void invoke() const;

private:
    std::vector<Listener> m_persistent;
    std::vector<Listener> m_added;
};

}  // namespace zarvolt::engine
