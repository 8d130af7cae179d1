#include "engine/routine/frame_pool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <new>
#include <vector>

namespace zarvolt::engine::frame_pool {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClassCount = 16;
// Bounds what a burst of routines leaves behind.
constexpr std::size_t kMaxKeptPerClass = 256;

// Blocks of kGranule * (index + 1) bytes, ready to be handed out again. Room for them is made up
// front, so keeping a block never allocates.
struct Pool {
    Pool() {
        for (std::vector<void*>& blocks : kept) {
            blocks.reserve(kMaxKeptPerClass);
        }
    }
    std::array<std::vector<void*>, kClassCount> kept;
};

Pool& pool() {
    // Never destroyed: a frame freed while statics are torn down still has somewhere to go.
    static Pool& instance = *new Pool;
    return instance;
}

std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t index = classOf(size);
    if (index >= kClassCount) {
        return ::operator new(size);
    }
    std::vector<void*>& kept = pool().kept[index];
    if (kept.empty()) {
        return ::operator new((index + 1) * kGranule);
    }
    void* block = kept.back();
    kept.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    return block;
}

void release(void* block, std::size_t size) noexcept {
    const std::size_t index = classOf(size);
    if (index >= kClassCount) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& kept = pool().kept[index];
    if (kept.size() >= kMaxKeptPerClass) {
        ::operator delete(block);
        return;
    }
    kept.push_back(block);
    ASAN_POISON_MEMORY_REGION(block, (index + 1) * kGranule);
}

}  // namespace zarvolt::engine::frame_pool
