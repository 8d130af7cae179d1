#include "engine/ui/ui_event.h"

namespace zarvolt::engine {

void UiEvent::addListener(Listener listener) {
    if (listener) {
        m_added.push_back(std::move(listener));
    }
}

void UiEvent::invoke() const {
    m_bindings.invoke();
    // A copy, so a listener that changes the list does not invalidate this pass.
    const std::vector<Listener> added = m_added;
    for (const Listener& listener : added) {
        listener();
    }
}

}  // namespace zarvolt::engine
