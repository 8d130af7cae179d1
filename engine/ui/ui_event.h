#pragma once

#include <functional>
#include <vector>

#include "engine/data/binding_list.h"

namespace zarvolt::engine {

// What a control calls when it is used: the bindings scene data gives it, then the listeners code
// adds. The two are kept apart so code that clears its own listeners never drops the scene's
// bindings. A listener may add or remove listeners while it runs; that changes the next invoke,
// not this one.
class UiEvent {
public:
    using Listener = std::function<void()>;

    const BindingList& bindings() const { return m_bindings; }
    void setBindings(BindingList bindings) { m_bindings = std::move(bindings); }

    void addListener(Listener listener);
    // Removes the listeners added by code; the scene's bindings stay.
    void removeAllListeners() { m_added.clear(); }
    std::size_t listenerCount() const { return m_added.size(); }

    void invoke() const;

private:
    BindingList m_bindings;
    std::vector<Listener> m_added;
};

}  // namespace zarvolt::engine
