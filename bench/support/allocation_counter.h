#pragma once

#include <cstddef>

namespace zarvolt::bench {

// Heap allocations made through operator new since the program started. The bench binary
// replaces the global operator new to count them, so a benchmark can report allocations per
// iteration next to its time.
std::size_t allocationCount();

}  // namespace zarvolt::bench
