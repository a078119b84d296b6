#include "platform/sdl/sdl_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/large_blocks.h"

namespace {

using namespace platform;

bool sdl_keeps_its_own_allocator() {
    SDL_malloc_func original = nullptr, current = nullptr;
    SDL_calloc_func calloc_function = nullptr;
    SDL_realloc_func realloc_function = nullptr;
    SDL_free_func free_function = nullptr;
    SDL_GetOriginalMemoryFunctions(&original, &calloc_function, &realloc_function, &free_function);
    SDL_GetMemoryFunctions(&current, &calloc_function, &realloc_function, &free_function);
    return current == original;
}

bool all_bytes(const void* block, std::size_t bytes, unsigned char value) {
    const auto* at = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < bytes; ++i)
        if (at[i] != value) return false;
    return true;
}

// A block SDL holds from its own allocator would go to ours to be freed: the allocator
// changes only once SDL holds none.
TEST(SdlMemory, StaysWithSdlsAllocatorWhileSdlHoldsABlockOfIt) {
    if (!sdl_keeps_its_own_allocator()) GTEST_SKIP() << "SDL's memory was routed earlier in this process";
    void* held = SDL_malloc(64);
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(route_sdl_memory_to_large_blocks());
    EXPECT_TRUE(sdl_keeps_its_own_allocator());
    SDL_free(held);
    if (SDL_GetNumAllocations() == 0) {
        EXPECT_TRUE(route_sdl_memory_to_large_blocks());
        EXPECT_FALSE(sdl_keeps_its_own_allocator());
    }
}

// Routed, a screen-sized block of SDL's is mapped on its own (huge-page aligned); calloc
// zeroes a mapping used before, realloc keeps the bytes, and every block goes back.
TEST(SdlMemory, ScreenSizedBlocksAreMappedAndEveryFunctionKeepsItsContract) {
    const int before = SDL_GetNumAllocations();
    if (before != 0 && sdl_keeps_its_own_allocator()) GTEST_SKIP() << "SDL holds blocks of its own allocator";
    ASSERT_TRUE(route_sdl_memory_to_large_blocks());
    constexpr std::size_t kScreen = 1024 * 768 * 4;
    void* screen = SDL_malloc(kScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(large_block_bytes(screen), kScreen);
    EXPECT_EQ((reinterpret_cast<std::uintptr_t>(screen) - 64) % (std::uintptr_t(2) << 20), 0u);
    std::memset(screen, 0xAB, kScreen);
    SDL_free(screen);
    void* zeroed = SDL_calloc(768, 1024 * 4);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(all_bytes(zeroed, kScreen, 0));
    SDL_free(zeroed);

    auto* text = static_cast<char*>(SDL_malloc(100));
    ASSERT_NE(text, nullptr);
    std::memset(text, 'k', 100);
    text = static_cast<char*>(SDL_realloc(text, 3 << 20));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(all_bytes(text, 100, 'k'));
    text = static_cast<char*>(SDL_realloc(text, 40));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(all_bytes(text, 40, 'k'));
    EXPECT_EQ(large_block_bytes(text), 40u);
    SDL_free(text);
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);
    EXPECT_EQ(SDL_GetNumAllocations(), before);
}

}  // namespace
