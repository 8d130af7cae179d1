#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <optional>
#include <vector>

namespace zarvolt::platform {

// A bounded queue between exactly one producer thread and one consumer thread. Neither side ever
// waits for the other, which is what an audio callback needs: it may not block on the main thread.
template <typename T>
class SpscQueue {
public:
    // `capacity` is rounded up to a power of two.
    explicit SpscQueue(std::size_t capacity)
        : m_slots(roundUp(capacity)), m_mask(m_slots.size() - 1) {}

    // Producer side. False when the queue is full; the value is not taken then.
    bool tryPush(const T& value) {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) == m_slots.size()) {
            return false;
        }
        m_slots[tail & m_mask] = value;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side.
    std::optional<T> tryPop() {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) {
            return std::nullopt;
        }
        T value = m_slots[head & m_mask];
        m_head.store(head + 1, std::memory_order_release);
        return value;
    }

private:
    static std::size_t roundUp(std::size_t capacity) {
        assert(capacity > 0 && "an SpscQueue needs room for at least one value");
        std::size_t size = 1;
        while (size < capacity) {
            size *= 2;
        }
        return size;
    }

    std::vector<T> m_slots;
    std::size_t m_mask;
    // Apart on their own cache lines so the two threads do not fight over one.
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
};

}  // namespace zarvolt::platform
