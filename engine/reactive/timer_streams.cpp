#include "engine/reactive/timer_streams.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scheduler.h"
#include "engine/routine/frame_pool_allocator.h"

namespace zarvolt::engine {

namespace {

using Ticks = std::shared_ptr<Emitter<std::int64_t>>;
// Timers come and go with every shot; their emitters are recycled rather than allocated.
using TickAllocator = FramePoolAllocator<Emitter<std::int64_t>>;

template <typename Start>
EventStream<std::int64_t> tickStream(Start start) {
    return EventStream<std::int64_t>::create<TickAllocator>(std::move(start));
}

// The wait holds the emitter until the tick is due, and its action only points at it, small
// enough to live inside the action; a disposed subscription makes the tick deliver nothing.
template <typename Wait>
void tickOnce(const Ticks& ticks, Wait wait) {
    Emitter<std::int64_t>* emitter = ticks.get();
    wait(
        [emitter] {
            emitter->next(0);
            emitter->complete();
        },
        ticks);
}

// Delivers `tick`, then, unless the subscriber has ended the subscription meanwhile, schedules
// the next one with `scheduleNext`.
template <class ScheduleNext>
void tickRepeatedly(const ScheduleNext& scheduleNext, Ticks ticks, std::int64_t tick) {
    scheduleNext([scheduleNext, ticks, tick] {
        ticks->next(tick);
        if (ticks->active()) {
            tickRepeatedly(scheduleNext, ticks, tick + 1);
        }
    });
}

}  // namespace

TimerStreams::TimerStreams(Engine& engine) : TimerStreams(engine.scheduler()) {}

EventStream<std::int64_t> TimerStreams::After(double duration) const {
    Scheduler& scheduler = m_scheduler;
    return tickStream([&scheduler, duration](const Ticks& ticks) {
        tickOnce(ticks, [&scheduler, duration](Scheduler::Action action, const Ticks& keep) {
            scheduler.after(duration, std::move(action), keep);
        });
    });
}

EventStream<std::int64_t> TimerStreams::Every(double period, FirstTick first) const {
    Scheduler& scheduler = m_scheduler;
    return tickStream([&scheduler, period, first](const Ticks& ticks) {
        const auto afterPeriod = [&scheduler, period](Scheduler::Action action) {
            scheduler.after(period, std::move(action));
        };
        if (first == FirstTick::AfterPeriod) {
            tickRepeatedly(afterPeriod, ticks, 0);
            return;
        }
        ticks->next(0);
        if (ticks->active()) {
            tickRepeatedly(afterPeriod, ticks, 1);
        }
    });
}

EventStream<std::int64_t> TimerStreams::AfterFrames(int frames) const {
    Scheduler& scheduler = m_scheduler;
    return tickStream([&scheduler, frames](const Ticks& ticks) {
        tickOnce(ticks, [&scheduler, frames](Scheduler::Action action, const Ticks& keep) {
            scheduler.afterFrames(frames, std::move(action), keep);
        });
    });
}

EventStream<std::int64_t> TimerStreams::EveryEndOfFrame() const {
    Scheduler& scheduler = m_scheduler;
    return tickStream([&scheduler](const Ticks& ticks) {
        const auto atEndOfFrame = [&scheduler](Scheduler::Action action) {
            scheduler.atEndOfFrame(std::move(action));
        };
        tickRepeatedly(atEndOfFrame, ticks, 0);
    });
}

}  // namespace zarvolt::engine
