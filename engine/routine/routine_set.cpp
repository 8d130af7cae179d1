/*
 * Drives coroutines from one suspension to the next. start() wraps the frame in a run and resumes
 * it at once; each co_await comes back through wait(), which books a scheduler wake-up that calls
 * resume() again. A run that ends or is cancelled leaves through finished(), which destroys it and
 * its frame.
 */
#include "engine/routine/routine_set.h"

#include <algorithm>

namespace zarvolt::engine {

RoutineRun::RoutineRun(RoutineSet& set, Routine::Handle handle, RoutineHandle id)
    : m_set(set), m_handle(handle), m_id(id) {
    m_handle.promise().run = this;
}

RoutineRun::~RoutineRun() {
    // The wake-up captures this run, so it must be cancelled before the run goes away.
    m_set.m_scheduler.cancel(m_wait);
    m_handle.destroy();
}

void RoutineRun::resume() {
    m_wait = Scheduler::kNoWait;
    m_running = true;
    m_handle.resume();
    m_running = false;
    if (m_cancelled || m_handle.done()) {
        // This deletes the run, so no member may be touched afterwards.
        m_set.finished(*this);
    }
}

void RoutineRun::wait(const RoutineWait& wait) {
    // With no wake-up booked, control returns to resume(), which sees the flag and frees the run.
    if (m_cancelled) {
        return;
    }
    Scheduler& scheduler = m_set.m_scheduler;
    auto wake = [this] { resume(); };
    switch (wait.kind()) {
        case RoutineWait::Kind::Seconds:
            m_wait = scheduler.after(wait.amount(), wake);
            break;
        case RoutineWait::Kind::Frames:
            m_wait = scheduler.afterFrames(static_cast<std::int64_t>(wait.amount()), wake);
            break;
        case RoutineWait::Kind::EndOfFrame:
            m_wait = scheduler.atEndOfFrame(wake);
            break;
    }
}

void RoutineRun::cancel() {
    m_cancelled = true;
    if (!m_running) {
        m_set.finished(*this);
    }
}

RoutineHandle RoutineSet::start(Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) {
        return {};
    }
    // Ids start at 1, so a default handle with id 0 matches no run.
    const RoutineHandle id{++m_lastId};
    m_runs.push_back(std::make_unique<RoutineRun>(*this, handle, id));
    m_runs.back()->resume();
    return id;
}

void RoutineSet::stop(RoutineHandle routine) {
    if (RoutineRun* run = find(routine)) {
        run->cancel();
    }
}

void RoutineSet::stopAll() {
    // Works on a copy of the ids, because each stop can erase from m_runs.
    std::vector<RoutineHandle> ids;
    ids.reserve(m_runs.size());
    for (const auto& run : m_runs) {
        ids.push_back(run->id());
    }
    for (RoutineHandle id : ids) {
        stop(id);
    }
}

RoutineRun* RoutineSet::find(RoutineHandle routine) const {
    auto it = std::find_if(m_runs.begin(), m_runs.end(),
                           [&](const auto& run) { return run->id() == routine; });
    return it == m_runs.end() ? nullptr : it->get();
}

void RoutineSet::finished(RoutineRun& run) {
    auto it = std::find_if(m_runs.begin(), m_runs.end(),
                           [&](const auto& entry) { return entry.get() == &run; });
    if (it == m_runs.end()) {
        return;
    }
    // Out of the list first: the frame's destructors may start or stop routines of this set.
    std::unique_ptr<RoutineRun> ending = std::move(*it);
    m_runs.erase(it);
}

}  // namespace zarvolt::engine
