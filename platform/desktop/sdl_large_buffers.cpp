#include "platform/desktop/sdl_large_buffers.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zarvolt::platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct Mapping {
    void* at = nullptr;
    std::size_t size = 0;
};

// The buffers mapped here, so freeing tells them from the C library's; a process holds a handful
// at once, and one more than this many is the C library's.
class Mappings {
public:
    bool add(void* at, std::size_t size) {
        const std::lock_guard lock(m_lock);
        for (Mapping& mapping : m_mappings) {
            if (mapping.at == nullptr) {
                mapping = {at, size};
                return true;
            }
        }
        return false;
    }
    // Its size, and it is forgotten; 0 when it is not one of them.
    std::size_t take(void* at) {
        const std::lock_guard lock(m_lock);
        for (Mapping& mapping : m_mappings) {
            if (mapping.at == at) {
                const std::size_t size = mapping.size;
                mapping = {};
                return size;
            }
        }
        return 0;
    }
    std::size_t sizeOf(void* at) {
        const std::lock_guard lock(m_lock);
        for (const Mapping& mapping : m_mappings) {
            if (mapping.at == at) {
                return mapping.size;
            }
        }
        return 0;
    }

private:
    std::mutex m_lock;
    std::array<Mapping, 64> m_mappings{};
};

// Never destroyed: SDL may free a buffer while the process ends.
Mappings& mappings() {
    static Mappings* const instance = new Mappings;
    return *instance;
}

// Aligned to a huge page, so every whole 2 MiB of it can be one: the kernel backs only aligned
// ranges so.
void* mapAligned(std::size_t size) {
    const std::size_t rounded = (size + 4095) & ~std::size_t{4095};
    const std::size_t spare = rounded + kHugePage;
    void* mapped = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) {
        munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = start + spare;
    if (end > aligned + rounded) {
        munmap(reinterpret_cast<void*>(aligned + rounded), end - aligned - rounded);
    }
    void* at = reinterpret_cast<void*>(aligned);
    madvise(at, rounded, MADV_HUGEPAGE);
    if (!mappings().add(at, rounded)) {
        munmap(at, rounded);
        return nullptr;
    }
    return at;
}

void* allocate(std::size_t size) {
    if (size >= kHugePage) {
        if (void* at = mapAligned(size)) {
            return at;
        }
    }
    return std::malloc(size);
}

void* allocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        return nullptr;
    }
    const std::size_t total = count * size;
    if (total >= kHugePage) {
        // Fresh mappings are zero already.
        if (void* at = mapAligned(total)) {
            return at;
        }
    }
    return std::calloc(count, size);
}

void release(void* at) {
    if (at == nullptr) {
        return;
    }
    if (const std::size_t size = mappings().take(at)) {
        munmap(at, size);
        return;
    }
    std::free(at);
}

// A C library block stays one; a mapped one moves.
void* reallocate(void* at, std::size_t size) {
    const std::size_t mapped = at != nullptr ? mappings().sizeOf(at) : 0;
    if (mapped == 0) {
        return std::realloc(at, size);
    }
    void* moved = allocate(size);
    if (moved != nullptr) {
        std::memcpy(moved, at, std::min(mapped, size));
        release(at);
    }
    return moved;
}

}  // namespace

void mapLargeSdlBuffersOnHugePages() {
    SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release);
}

}  // namespace zarvolt::platform
