#include "engine/core/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"

namespace zarvolt::engine {

namespace {

// The spares a quiet scheduler keeps, enough for a few shots' and routines' waits.
constexpr std::size_t kMinSpareNodes = 64;
// How often the spares are cut back to what the waits of the frames since then needed: two
// seconds at 60 frames a second.
constexpr std::int64_t kFramesBetweenTrims = 120;

}  // namespace

Scheduler::WaitId Scheduler::add(Action action, KeepAlive keepAlive) {
    const WaitId id = ++m_lastId;
    Pending pending{std::move(action), std::move(keepAlive)};
    if (m_spareNodes.empty()) {
        m_actions.emplace(id, std::move(pending));
        m_peakPending = std::max(m_peakPending, m_actions.size());
        return id;
    }
    Actions::node_type node = std::move(m_spareNodes.back());
    m_spareNodes.pop_back();
    node.key() = id;
    node.mapped() = std::move(pending);
    m_actions.insert(std::move(node));
    m_peakPending = std::max(m_peakPending, m_actions.size());
    return id;
}

void Scheduler::recycle(Actions::node_type node) {
    m_spareNodes.push_back(std::move(node));
}

void Scheduler::trimSpares() {
    if (++m_framesSinceTrim < kFramesBetweenTrims) {
        return;
    }
    const std::size_t keep = std::max(m_peakPending, kMinSpareNodes);
    if (m_spareNodes.size() > keep) {
        m_spareNodes.resize(keep);
        if (m_spareNodes.capacity() > 2 * keep) {
            m_spareNodes.shrink_to_fit();
        }
    }
    m_peakPending = m_actions.size();
    m_framesSinceTrim = 0;
}

Scheduler::WaitId Scheduler::after(double seconds, Action action, KeepAlive keepAlive) {
    const WaitId id = add(std::move(action), std::move(keepAlive));
    m_timed.push({m_time.gameTime() + seconds, id});
    return id;
}

Scheduler::WaitId Scheduler::afterFrames(std::int64_t frames, Action action, KeepAlive keepAlive) {
    const WaitId id = add(std::move(action), std::move(keepAlive));
    m_framed.push({m_time.frameCount() + frames, id});
    return id;
}

Scheduler::WaitId Scheduler::atEndOfFrame(Action action) {
    const WaitId id = add(std::move(action), {});
    m_endOfFrame.push_back(id);
    return id;
}

bool Scheduler::cancel(WaitId wait) {
    Actions::node_type node = m_actions.extract(wait);
    if (node.empty()) {
        return false;
    }
    // Cleared before it is kept: what the action holds goes now, as it would with erase.
    node.mapped() = {};
    recycle(std::move(node));
    return true;
}

void Scheduler::run(WaitId wait) {
    auto it = m_actions.find(wait);
    if (it == m_actions.end()) {
        return;
    }
    // Taken out before it runs, so the action may cancel or schedule anything, itself included.
    Actions::node_type node = m_actions.extract(it);
    Pending pending = std::move(node.mapped());
    node.mapped() = {};
    recycle(std::move(node));
    pending.action();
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
    trimSpares();
}

void Scheduler::runEndOfFrame() {
    std::vector<WaitId> due = std::exchange(m_endOfFrame, {});
    for (WaitId wait : due) {
        run(wait);
    }
}

void Scheduler::clear() {
    m_actions.clear();
    m_spareNodes.clear();
    m_peakPending = 0;
    m_framesSinceTrim = 0;
    m_timed = {};
    m_framed = {};
    m_endOfFrame.clear();
}

}  // namespace zarvolt::engine
