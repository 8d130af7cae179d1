#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scheduler.h"
#include "engine/routine/frame_pool.h"
#include "engine/routine/routine.h"

namespace zarvolt::engine {

class RoutineSet;

// One started routine: its coroutine frame and the wait it is suspended at.
class RoutineRun {
public:
    RoutineRun(RoutineSet& set, Routine::Handle handle, RoutineHandle id);
    ~RoutineRun();
    RoutineRun(const RoutineRun&) = delete;
    RoutineRun& operator=(const RoutineRun&) = delete;

    static void* operator new(std::size_t size) { return frame_pool::allocate(size); }
    static void operator delete(void* run, std::size_t size) noexcept {
        frame_pool::release(run, size);
    }

    RoutineHandle id() const { return m_id; }
    // Runs the routine to its next wait or its end; a finished or cancelled run leaves the set.
    void resume();
    void wait(const RoutineWait& wait);
    // Frees the frame at once when suspended; a routine that cancels itself while it runs is
    // freed as soon as it suspends or ends.
    void cancel();

private:
    RoutineSet& m_set;
    Routine::Handle m_handle;
    RoutineHandle m_id;
    Scheduler::WaitId m_wait = Scheduler::kNoWait;
    bool m_running = false;
    bool m_cancelled = false;
};

// The routines running on one component.
class RoutineSet {
public:
    explicit RoutineSet(Scheduler& scheduler) : m_scheduler(scheduler) {}
    ~RoutineSet() { stopAll(); }
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;

    RoutineHandle start(Routine routine);
    void stop(RoutineHandle routine);
    void stopAll();
    bool running(RoutineHandle routine) const { return find(routine) != nullptr; }
    std::size_t size() const { return m_runs.size(); }

private:
    friend class RoutineRun;

    RoutineRun* find(RoutineHandle routine) const;
    void finished(RoutineRun& run);

    Scheduler& m_scheduler;
    std::vector<std::unique_ptr<RoutineRun>> m_runs;
    std::uint64_t m_lastId = 0;
};

}  // namespace zarvolt::engine
