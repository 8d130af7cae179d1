#include "platform/desktop/sdl_large_buffers.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace zarvolt::platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

bool onHugePageBoundary(const void* at) {
    return reinterpret_cast<std::uintptr_t>(at) % kHugePage == 0;
}

// Blocks SDL made before the switch, and small ones after it, stay the C library's; large ones are
// mapped on a huge page boundary, zeroed where asked, and keep their bytes when they grow or
// shrink across the threshold.
TEST(SdlLargeBuffers, LargeBlocksAreMappedAndEveryBlockGoesBackWhereItCameFrom) {
    void* before = SDL_malloc(64);
    mapLargeSdlBuffersOnHugePages();
    SDL_free(before);

    void* small = SDL_malloc(64);
    ASSERT_NE(small, nullptr);
    auto* large = static_cast<std::uint8_t*>(SDL_malloc(3 * kHugePage / 2));
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(onHugePageBoundary(large));
    std::memset(large, 7, 3 * kHugePage / 2);

    auto* zeroed = static_cast<std::uint8_t*>(SDL_calloc(1280 * 720, 4));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(onHugePageBoundary(zeroed));
    EXPECT_EQ(zeroed[0], 0);
    EXPECT_EQ(zeroed[1280 * 720 * 4 - 1], 0);

    auto* grown = static_cast<std::uint8_t*>(SDL_realloc(large, 3 * kHugePage));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[3 * kHugePage / 2 - 1], 7);
    auto* shrunk = static_cast<std::uint8_t*>(SDL_realloc(grown, 16));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(shrunk[15], 7);
    auto* regrown = static_cast<std::uint8_t*>(SDL_realloc(shrunk, 32));
    ASSERT_NE(regrown, nullptr);
    EXPECT_EQ(regrown[15], 7);

    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(static_cast<const std::uint8_t*>(frame->pixels)[1280 * 720 * 4 - 1], 0);
    SDL_FreeSurface(frame);

    SDL_free(regrown);
    SDL_free(zeroed);
    SDL_free(small);
}

}  // namespace
}  // namespace zarvolt::platform
