// The blocks of objects kept per thread for the next object of the same size.
#include "kolta/io/object.h"

#include <cstdint>
#include <new>

#ifdef KOLTA_OBJECT_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace kolta::io {

constinit thread_local detail::KeptBlocks detail::kept_blocks = {};

namespace {

using detail::kept_blocks;
using detail::KeptBlocks;
using detail::largest_kept;
using detail::size_classes;
using detail::kept_per_size;
using Kept = detail::KeptBlock;

std::size_t give_back(KeptBlocks& kept) noexcept {
    std::size_t given = 0;
    for (std::size_t i = 0; i < size_classes; ++i) {
        while (Kept* block = kept.first[i]) {
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
            ASAN_UNPOISON_MEMORY_REGION(block, sizeof(Kept));
#endif
            kept.first[i] = block->next;
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
            ASAN_UNPOISON_MEMORY_REGION(block, i * 8);
#endif
            ::operator delete(block);
            ++given;
        }
        kept.count[i] = 0;
    }
    return given;
}

// Gives the thread's blocks back when the thread ends.
struct BlocksOwner {
    ~BlocksOwner() {
        give_back(kept_blocks);
        kept_blocks.state = KeptBlocks::gone;
    }
};

void own_blocks() noexcept {
    static thread_local BlocksOwner owner;
    (void)owner;
    kept_blocks.state = KeptBlocks::owned;
}

}  // namespace

void* Object::cached_block(std::size_t size) {
    if (size % 8 == 0 && size <= largest_kept) {
        KeptBlocks& kept = kept_blocks;
        const std::size_t index = size / 8;
        if (Kept* block = kept.first[index]) {
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
            ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
            kept.first[index] = block->next;
            --kept.count[index];
            return block;
        }
    }
    return ::operator new(size);
}

void Object::keep_block(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size % 8 == 0 && size != 0 && size <= largest_kept) {
        KeptBlocks& kept = kept_blocks;
        const std::size_t index = size / 8;
        if (kept.count[index] < kept_per_size && kept.state != KeptBlocks::gone) {
            if (kept.state == KeptBlocks::unowned) own_blocks();
            auto* link = static_cast<Kept*>(block);
            link->next = kept.first[index];
            kept.first[index] = link;
            ++kept.count[index];
#ifdef KOLTA_OBJECT_BLOCKS_POISONED
            // A kept block is out of bounds for everything but this file, so that a use
            // after delete is still caught.
            ASAN_POISON_MEMORY_REGION(block, size);
#endif
            return;
        }
    }
    ::operator delete(block);
}

std::size_t Object::release_kept_blocks() noexcept { return give_back(kept_blocks); }

}  // namespace kolta::io
