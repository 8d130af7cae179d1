/*
 * Frees a coroutine frame that no run has taken over, and routes each co_await to the run.
 */
#include "engine/routine/routine.h"

#include "engine/routine/routine_set.h"

namespace zarvolt::engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

void RoutineWait::await_suspend(Routine::Handle routine) const {
    // The RoutineRun constructor sets this pointer before the first resume.
    routine.promise().run->wait(*this);
}

}  // namespace zarvolt::engine
