#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zarvolt::platform {

// Names one added handler so it can be removed again; 0 names none.
using HandlerId = std::uint64_t;

// The handlers of one platform event. A handler added while the event is being raised waits for
// the next raise; one removed while it is raised is not called any more, so a handler may remove
// itself or another from inside the call.
template <typename... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId add(Handler handler) {
        m_entries.push_back({++m_lastId, std::make_shared<Handler>(std::move(handler))});
        return m_lastId;
    }

    void remove(HandlerId id) {
        std::erase_if(m_entries, [id](const Entry& entry) { return entry.id == id; });
    }

    void raise(Args... args) {
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& entry : snapshot) {
            if (contains(entry.id)) {
                (*entry.handler)(args...);
            }
        }
    }

    bool contains(HandlerId id) const {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [id](const Entry& entry) { return entry.id == id; });
    }

    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> handler;
    };

    std::vector<Entry> m_entries;
    HandlerId m_lastId = 0;
};

}  // namespace zarvolt::platform
