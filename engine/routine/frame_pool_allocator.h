#pragma once

#include <cstddef>
#include <new>

#include "engine/routine/frame_pool.h"

namespace zarvolt::engine {

// A standard allocator over the frame pool, for the small objects of a main-thread flow that
// comes and goes again and again (a one-shot timer's emitter on every shot), so that once warm
// it no longer touches the heap.
template <typename T>
struct FramePoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                  "the frame pool hands out blocks of the default new alignment");

    FramePoolAllocator() = default;
    template <typename U>
    FramePoolAllocator(const FramePoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        return static_cast<T*>(frame_pool::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        frame_pool::release(block, count * sizeof(T));
    }

    template <typename U>
    bool operator==(const FramePoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace zarvolt::engine
