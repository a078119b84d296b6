#include "platform/sdl/sdl_memory.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

#include "platform/large_blocks.h"

namespace platform {

namespace {

void* sdl_malloc(std::size_t bytes) {
    try {
        return allocate_large_block(bytes == 0 ? 1 : bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* sdl_calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t bytes = count * size;
    void* const block = sdl_malloc(bytes);
    if (block) std::memset(block, 0, bytes);
    return block;
}

void sdl_free(void* block) { free_large_block(block); }

void* sdl_realloc(void* block, std::size_t bytes) {
    if (!block) return sdl_malloc(bytes);
    const std::size_t had = large_block_bytes(block);
    if (bytes <= had && bytes >= had / 2) return block;
    void* const moved = sdl_malloc(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, block, bytes < had ? bytes : had);
    free_large_block(block);
    return moved;
}

bool routed() {
    SDL_malloc_func current_malloc = nullptr;
    SDL_calloc_func current_calloc = nullptr;
    SDL_realloc_func current_realloc = nullptr;
    SDL_free_func current_free = nullptr;
    SDL_GetMemoryFunctions(&current_malloc, &current_calloc, &current_realloc, &current_free);
    return current_malloc == &sdl_malloc;
}

}  // namespace

bool route_sdl_memory_to_large_blocks() {
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (routed()) return true;
    if (SDL_GetNumAllocations() != 0) return false;
    return SDL_SetMemoryFunctions(&sdl_malloc, &sdl_calloc, &sdl_realloc, &sdl_free) == 0;
}

}  // namespace platform
