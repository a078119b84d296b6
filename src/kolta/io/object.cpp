// The blocks of objects kept per thread for the next object of the same size.
#include "kolta/io/object.h"

#include <cstdint>
#include <new>

namespace kolta::io {

constinit thread_local detail::KeptBlocks detail::kept_blocks = {};

namespace {

using detail::kept_blocks;
using detail::KeptBlocks;
using detail::size_classes;

std::size_t give_back() noexcept {
    std::size_t given = 0;
    for (std::size_t i = 1; i < size_classes; ++i) {
        while (void* const block = detail::take_kept_block(i * 8)) {
            ::operator delete(block);
            ++given;
        }
    }
    return given;
}

// Gives the thread's blocks back when the thread ends.
struct BlocksOwner {
    ~BlocksOwner() {
        give_back();
        kept_blocks.state = KeptBlocks::gone;
    }
};

void own_blocks() noexcept {
    static thread_local BlocksOwner owner;
    (void)owner;
    kept_blocks.state = KeptBlocks::owned;
}

}  // namespace

void* Object::cached_block(std::size_t size) { return Object::operator new(size); }

void Object::keep_block(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (detail::kept_size(size)) {
        // A thread's first kept block makes its end give them back.
        if (kept_blocks.state == KeptBlocks::unowned) own_blocks();
        if (detail::put_kept_block(block, size)) return;
    }
    ::operator delete(block);
}

std::size_t Object::release_kept_blocks() noexcept { return give_back(); }

}  // namespace kolta::io
