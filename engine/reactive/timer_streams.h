#pragma once

#include <cstdint>

#include "engine/reactive/event_stream.h"

namespace zarvolt::engine {

class Engine;
class Scheduler;

// Streams of ticks on game time, run by the engine's scheduler and so by its one rule (see
// Scheduler): a tick falls due in the first frame whose game time reaches it, and ticks due in one
// frame come in the order they were scheduled. Each subscription has a timer of its own. The
// streams belong to the engine run whose scheduler they use.
class TimerStreams {
public:
    // Whether Every delivers tick 0 inside subscribe (then tick 1 one period later).
    enum class FirstTick { AfterPeriod, AtOnce };

    explicit TimerStreams(Scheduler& scheduler) : m_scheduler(scheduler) {}
    explicit TimerStreams(Engine& engine);

    // One tick (0) `duration` seconds after subscribing, then completion.
    EventStream<std::int64_t> After(double duration) const;
    // Ticks 0, 1, 2, ... one period apart. Each next tick is scheduled one period after the frame
    // that delivered the current one, after that delivery, so a timer made while a tick is
    // delivered and due together with the next tick comes first.
    EventStream<std::int64_t> Every(double period, FirstTick first = FirstTick::AfterPeriod) const;
    // One tick (0) in the timer pass of the n-th frame after the current one, then completion.
    EventStream<std::int64_t> AfterFrames(int frames) const;
    // A tick at the end of every frame, after drawing: 0, 1, 2, ...
    EventStream<std::int64_t> EveryEndOfFrame() const;

private:
    Scheduler& m_scheduler;
};

}  // namespace zarvolt::engine
