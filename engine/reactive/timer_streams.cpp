#include "engine/reactive/timer_streams.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scheduler.h"

namespace zarvolt::engine {

namespace {

using Ticks = std::shared_ptr<Emitter<std::int64_t>>;

// The scheduler holds the emitter until the tick is due; a disposed subscription makes the tick
// deliver nothing and schedule no more.
void tickOnce(const Ticks& ticks) {
    ticks->next(0);
    ticks->complete();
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
    return EventStream<std::int64_t>::create([&scheduler, duration](const Ticks& ticks) {
        scheduler.after(duration, [ticks] { tickOnce(ticks); });
    });
}

EventStream<std::int64_t> TimerStreams::Every(double period, FirstTick first) const {
    Scheduler& scheduler = m_scheduler;
    return EventStream<std::int64_t>::create([&scheduler, period, first](const Ticks& ticks) {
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
    return EventStream<std::int64_t>::create([&scheduler, frames](const Ticks& ticks) {
        scheduler.afterFrames(frames, [ticks] { tickOnce(ticks); });
    });
}

EventStream<std::int64_t> TimerStreams::EveryEndOfFrame() const {
    Scheduler& scheduler = m_scheduler;
    return EventStream<std::int64_t>::create([&scheduler](const Ticks& ticks) {
        const auto atEndOfFrame = [&scheduler](Scheduler::Action action) {
            scheduler.atEndOfFrame(std::move(action));
        };
        tickRepeatedly(atEndOfFrame, ticks, 0);
    });
}

}  // namespace zarvolt::engine
