#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

namespace zarvolt::engine {

class Time;

// The one scheduler behind timers and routine waits.
//
// The rule: a wait of d seconds made at game time t falls due in the first frame whose game time
// reaches t + d (within a microsecond, so that rounding never moves a wait to a later frame); a
// wait of n frames made in frame f falls due in frame f + n. The waits that fall due in one frame
// run in the frame's timer pass, in the order they were scheduled, whatever their due times. A
// wait scheduled while the pass runs is never run by that same pass, even when already due; it
// runs in the next frame's pass. End-of-frame waits run in the frame's end-of-frame pass, in
// order; one made during that pass runs at the end of the next frame.
//
// A periodic timer re-schedules itself from its action, after delivering, so a one-shot made
// inside a delivery is scheduled before the next tick and runs first when both fall due together.
class Scheduler {
public:
    using WaitId = std::uint64_t;
    using Action = std::function<void()>;
    // What the action works on, held by the wait until it has run or was cancelled. An action
    // that only points at it stays small enough to live inside std::function without allocating.
    using KeepAlive = std::shared_ptr<void>;
    static constexpr WaitId kNoWait = 0;
    static constexpr double kDueTolerance = 1e-6;

    explicit Scheduler(const Time& time) : m_time(time) {}

    WaitId after(double seconds, Action action, KeepAlive keepAlive = {});
    WaitId afterFrames(std::int64_t frames, Action action, KeepAlive keepAlive = {});
    WaitId atEndOfFrame(Action action);
    // True when the wait was still pending; cancelling from inside its own action does nothing.
    bool cancel(WaitId wait);
    bool pending(WaitId wait) const { return m_actions.contains(wait); }
    std::size_t pendingCount() const { return m_actions.size(); }
    // Kept from waits that ran, for the next ones to reuse.
    std::size_t spareCount() const { return m_spareNodes.size(); }

    void runDue();
    void runEndOfFrame();
    void clear();

private:
    struct TimedWait {
        double due;
        WaitId id;
        bool operator>(const TimedWait& other) const { return due > other.due; }
    };
    struct FrameWait {
        std::int64_t due;
        WaitId id;
        bool operator>(const FrameWait& other) const { return due > other.due; }
    };
    template <class Wait>
    using MinHeap = std::priority_queue<Wait, std::vector<Wait>, std::greater<Wait>>;

    struct Pending {
        Action action;
        KeepAlive keepAlive;
    };
    using Actions = std::unordered_map<WaitId, Pending>;

    WaitId add(Action action, KeepAlive keepAlive);
    void run(WaitId wait);
    void recycle(Actions::node_type node);
    void trimSpares();

    const Time& m_time;
    WaitId m_lastId = kNoWait;
    Actions m_actions;
    // Map nodes of waits that have run or were cancelled, reused by the next waits so that a
    // steady flow of them (a routine's wait on every play, a burst of a thousand shots' steps)
    // allocates nothing. They are as many as the waits ever pending at once, and every couple of
    // seconds are cut back to the most that were pending meanwhile, so a past burst's memory is
    // given back once it is over.
    std::vector<Actions::node_type> m_spareNodes;
    std::size_t m_peakPending = 0;
    std::int64_t m_framesSinceTrim = 0;
    MinHeap<TimedWait> m_timed;
    MinHeap<FrameWait> m_framed;
    std::vector<WaitId> m_endOfFrame;
    std::vector<WaitId> m_dueNow;
};

}  // namespace zarvolt::engine
