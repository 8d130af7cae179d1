#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/frame_pool.h"

namespace zarvolt::engine {

class RoutineRun;

// A stepwise routine: a C++20 coroutine that waits with `co_await seconds(t)`, `co_await
// nextFrame()` or `co_await endOfFrame()`. Calling a routine function only makes the routine; it
// runs once started on a component (Component::startRoutine), which owns it from then on.
class Routine {
public:
    struct promise_type {
        RoutineRun* run = nullptr;

        static void* operator new(std::size_t size) { return frame_pool::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            frame_pool::release(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Hands the coroutine frame over to whoever runs it.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

// Names a started routine for stopRoutine and isRoutineRunning on the component that runs it.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool operator==(const RoutineHandle&) const = default;
};

// What a routine awaits: game time, update frames, or the end of the current frame.
class RoutineWait {
public:
    enum class Kind : std::uint8_t { Seconds, Frames, EndOfFrame };

    RoutineWait(Kind kind, double amount) : m_kind(kind), m_amount(amount) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}

    Kind kind() const { return m_kind; }
    double amount() const { return m_amount; }

private:
    Kind m_kind;
    double m_amount;
};

// Resumes in the first frame whose game time reaches now + duration (timers and routine waits
// share one scheduler and one rule; see Scheduler).
inline RoutineWait seconds(double duration) {
    return {RoutineWait::Kind::Seconds, duration};
}
// Resumes in the next frame, after its updates.
inline RoutineWait nextFrame() {
    return {RoutineWait::Kind::Frames, 1};
}
// Resumes at the end of the current frame, after drawing.
inline RoutineWait endOfFrame() {
    return {RoutineWait::Kind::EndOfFrame, 0};
}

}  // namespace zarvolt::engine
