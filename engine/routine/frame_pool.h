#pragma once

#include <cstddef>

namespace zarvolt::engine {

// Memory for coroutine frames and the runs that hold them. A routine started again and again (a
// sound played on every tap) would otherwise cost heap allocations each time; freed blocks are
// kept by size and handed out again, so once warm such a routine starts without touching the heap.
// Main thread only, like the routines themselves. Under AddressSanitizer a kept block is poisoned,
// so a use of a freed frame is still reported.
namespace frame_pool {

void* allocate(std::size_t size);
// `size` is the one the block was allocated with.
void release(void* block, std::size_t size) noexcept;

}  // namespace frame_pool
}  // namespace zarvolt::engine
