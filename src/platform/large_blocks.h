#pragma once
// Memory for big pixel buffers: whole screens, textures and large images.
//
// The first touch of fresh memory costs a page fault for every page, and a screen of
// small pages is a thousand of them, which on a virtual machine take longer than drawing
// the screen. Blocks from a megabyte up are therefore mapped on their own and asked to be
// backed by huge pages where the system offers them; smaller ones come from the heap.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace platform {

// Blocks of at least this many bytes are mapped on their own.
inline constexpr std::size_t large_block_threshold = std::size_t(1) << 20;

// A block of bytes, aligned to 64 bytes, its contents undefined; std::bad_alloc when there
// is no memory for it.
void* allocate_large_block(std::size_t bytes);
// Frees a block allocate_large_block gave; null does nothing.
void free_large_block(void* block) noexcept;
// The bytes a block of allocate_large_block was asked for.
std::size_t large_block_bytes(const void* block) noexcept;

struct LargeBlockFree {
    void operator()(void* block) const noexcept { free_large_block(block); }
};

// An array of count values in a large block, value-initialised.
template <class T>
std::unique_ptr<T[], LargeBlockFree> make_large_array(std::size_t count) {
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>);
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    T* values = static_cast<T*>(allocate_large_block(count * sizeof(T)));
    for (std::size_t i = 0; i < count; ++i) ::new (values + i) T();
    return std::unique_ptr<T[], LargeBlockFree>(values);
}

template <class T>
struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocate_large_block(count * sizeof(T)));
    }
    void deallocate(T* values, std::size_t) noexcept { free_large_block(values); }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;

}  // namespace platform
