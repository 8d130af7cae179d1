#include "engine/core/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"

namespace zarvolt::engine {

Scheduler::WaitId Scheduler::add(Action action) {
    const WaitId id = ++m_lastId;
    m_actions.emplace(id, std::move(action));
    return id;
}

Scheduler::WaitId Scheduler::after(double seconds, Action action) {
    const WaitId id = add(std::move(action));
    m_timed.push({m_time.gameTime() + seconds, id});
    return id;
}

Scheduler::WaitId Scheduler::afterFrames(std::int64_t frames, Action action) {
    const WaitId id = add(std::move(action));
    m_framed.push({m_time.frameCount() + frames, id});
    return id;
}

Scheduler::WaitId Scheduler::atEndOfFrame(Action action) {
    const WaitId id = add(std::move(action));
    m_endOfFrame.push_back(id);
    return id;
}

bool Scheduler::cancel(WaitId wait) {
    return m_actions.erase(wait) > 0;
}

void Scheduler::run(WaitId wait) {
    auto it = m_actions.find(wait);
    if (it == m_actions.end()) {
        return;
    }
    // Taken out before it runs, so the action may cancel or schedule anything, itself included.
    Action action = std::move(it->second);
    m_actions.erase(it);
    action();
}

void Scheduler::runDue() {
    const double now = m_time.gameTime() + kDueTolerance;
    const std::int64_t frame = m_time.frameCount();
    std::vector<WaitId> due = std::move(m_dueNow);
    due.clear();
    while (!m_timed.empty() && m_timed.top().due <= now) {
        due.push_back(m_timed.top().id);
        m_timed.pop();
    }
    while (!m_framed.empty() && m_framed.top().due <= frame) {
        due.push_back(m_framed.top().id);
        m_framed.pop();
    }
    std::sort(due.begin(), due.end());
    for (WaitId wait : due) {
        run(wait);
    }
    due.clear();
    m_dueNow = std::move(due);
}

void Scheduler::runEndOfFrame() {
    std::vector<WaitId> due = std::exchange(m_endOfFrame, {});
    for (WaitId wait : due) {
        run(wait);
    }
}

void Scheduler::clear() {
    m_actions.clear();
    m_timed = {};
    m_framed = {};
    m_endOfFrame.clear();
}

}  // namespace zarvolt::engine
