#pragma once
// The interface of every object saved in a stream. By convention a body starts with a
// u32 format version and load accepts every older version.
#include <cstddef>
#include <new>

// Under AddressSanitizer kept blocks are poisoned, so that a use after delete is still
// caught.
#if defined(__SANITIZE_ADDRESS__)
#define KOLTA_OBJECT_BLOCKS_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLTA_OBJECT_BLOCKS_POISONED 1
#endif
#endif
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace kolta::io {

namespace detail {
// Sizes kept: multiples of 8 up to this (an object with a virtual table is a multiple of
// 8); larger or odd sizes go straight to the global heap.
inline constexpr std::size_t largest_kept = 256;
inline constexpr std::size_t size_classes = largest_kept / 8 + 1;
// Blocks kept per size and thread: enough for objects made and freed in turns and for
// small bursts, little memory for a thread that freed a whole level.
inline constexpr unsigned short kept_per_size = 64;
// A kept block holds the link to the next kept block of its size in its first word.
struct KeptBlock {
    KeptBlock* next;
};
// The blocks a thread keeps: plain data, so that reaching it costs no check of whether it
// was constructed.
struct KeptBlocks {
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
    // A poisoned block's link is invisible to the leak checker, which reads no pointer out
    // of poisoned memory: every block but the first of a list would count as leaked. The
    // blocks' addresses are kept beside them instead.
    KeptBlock* blocks[size_classes][kept_per_size];
#else
    KeptBlock* first[size_classes];
#endif
    unsigned short count[size_classes];
    // Set once the thread keeps blocks, so that its end gives them back; gone when it did,
    // after which the thread keeps none.
    enum : unsigned char { unowned, owned, gone } state;
};
// The programs link the library itself, so that a thread's blocks are one offset from its
// thread pointer.
extern constinit thread_local KeptBlocks kept_blocks __attribute__((tls_model("initial-exec")));
}  // namespace detail

class IStream;
class OStream;

class Object {
public:
    virtual void save(OStream& s) const = 0;
    virtual void load(IStream& s) = 0;
    virtual ~Object() = default;

    // Objects come and go by the thousand while a level loads: each thread keeps a few
    // freed blocks of every small size and hands them to the next object of that size,
    // sparing the general heap both calls. Every block is a plain block of the global
    // heap of exactly the object's size, so that memory from either side may be freed by
    // the other.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    // The other forms behave as the global ones.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return ::operator new(size, std::nothrow);
    }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { ::operator delete(block); }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }
    static void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
        return ::operator new(size, alignment, std::nothrow);
    }
    static void operator delete(void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
        ::operator delete(block, alignment);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    // A block of size bytes: one this thread kept, else a new one of the global heap.
    static void* cached_block(std::size_t size);
    // Keeps the block of size bytes for this thread's next object of that size, or gives
    // it back to the global heap when the thread keeps enough of them; null does nothing.
    static void keep_block(void* block, std::size_t size) noexcept;
    // Gives every block this thread keeps back to the global heap (as the thread's end
    // does); the number of blocks given back.
    static std::size_t release_kept_blocks() noexcept;
};

namespace detail {
// Whether blocks of the size are kept at all.
inline bool kept_size(std::size_t size) { return size % 8 == 0 && size != 0 && size <= largest_kept; }

// A block this thread kept for a kept size, taken from its list; null when there is none.
inline void* take_kept_block(std::size_t size) noexcept {
    KeptBlocks& kept = kept_blocks;
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
    if (kept.count[size / 8] == 0) return nullptr;
    KeptBlock* const block = kept.blocks[size / 8][--kept.count[size / 8]];
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    KeptBlock* const block = kept.first[size / 8];
    if (!block) return nullptr;
    kept.first[size / 8] = block->next;
    --kept.count[size / 8];
#endif
    return block;
}

// Keeps a block of a kept size for this thread's next object of that size; false, with
// nothing kept, when the thread does not own its blocks yet or keeps enough of the size.
inline bool put_kept_block(void* block, std::size_t size) noexcept {
    KeptBlocks& kept = kept_blocks;
    if (kept.count[size / 8] >= kept_per_size || kept.state != KeptBlocks::owned) return false;
    auto* const link = static_cast<KeptBlock*>(block);
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
    kept.blocks[size / 8][kept.count[size / 8]++] = link;
#else
    link->next = kept.first[size / 8];
    kept.first[size / 8] = link;
    ++kept.count[size / 8];
#endif
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
    // A kept block is out of bounds until it is taken again, so that a use after delete is
    // still caught.
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
    return true;
}
}  // namespace detail

inline void* Object::operator new(std::size_t size) {
    if (detail::kept_size(size)) {
        if (void* const block = detail::take_kept_block(size)) return block;
    }
    return ::operator new(size);
}

inline void Object::operator delete(void* block, std::size_t size) noexcept {
    if (block && detail::kept_size(size) && detail::put_kept_block(block, size)) return;
    keep_block(block, size);
}

}  // namespace kolta::io
