#include "engine/ui/ui_event.h"

namespace zarvolt::engine {

void UiEvent::addPersistentListener(Listener listener) {
    if (listener) {
        m_persistent.push_back(std::move(listener));
    }
}

void UiEvent::addListener(Listener listener) {
    if (listener) {
        m_added.push_back(std::move(listener));
    }
}

void UiEvent::invoke() const {
    // Copies, so a listener that changes the lists does not invalidate this pass.
    const std::vector<Listener> persistent = m_persistent;
    const std::vector<Listener> added = m_added;
    for (const Listener& listener : persistent) {
        listener();
    }
    for (const Listener& listener : added) {
        listener();
    }
}

}  // namespace zarvolt::engine
