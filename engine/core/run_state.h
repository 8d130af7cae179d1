#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace zarvolt::engine {

class Engine;

// What would be static state elsewhere (singletons, registries, settings read once) lives here for
// one engine run: made on first use, destroyed with the engine in the reverse order of making. A
// type with a constructor taking Engine& gets the engine.
class RunState {
public:
    explicit RunState(Engine& engine) : m_engine(engine) {}
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;
    ~RunState() { clear(); }

    template <class T>
    T& get();
    template <class T>
    T* find() const;
    void clear();

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> value;
    };

    Engine& m_engine;
    std::vector<Entry> m_entries;
};

template <class T>
T* RunState::find() const {
    for (const Entry& entry : m_entries) {
        if (entry.type == typeid(T)) {
            return static_cast<T*>(entry.value.get());
        }
    }
    return nullptr;
}

template <class T>
T& RunState::get() {
    if (T* existing = find<T>()) {
        return *existing;
    }
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>) {
        made = std::make_shared<T>(m_engine);
    } else {
        made = std::make_shared<T>();
    }
    T& result = *made;
    m_entries.push_back({typeid(T), std::move(made)});
    return result;
}

inline void RunState::clear() {
    while (!m_entries.empty()) {
        // Popped before it is destroyed: a destructor may still look other state up.
        std::shared_ptr<void> last = std::move(m_entries.back().value);
        m_entries.pop_back();
        last.reset();
    }
}

}  // namespace zarvolt::engine
