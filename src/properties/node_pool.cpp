#include "properties/node_pool.h"

#include <algorithm>

namespace kolta::properties {

namespace {
// Chunks grow up to this many blocks.
constexpr std::size_t max_chunk_blocks = 4096;

// The distance between blocks of that size: room for a free-list link, and aligned.
std::size_t stride_of(std::size_t block_size) {
    const std::size_t align = alignof(std::max_align_t);
    return (std::max(block_size, sizeof(void*)) + align - 1) / align * align;
}
}

struct NodePool::Chunk {
    Chunk* next;
    std::max_align_t align[1];
};

NodePool::~NodePool() {
    while (chunks_) {
        Chunk* next = chunks_->next;
        ::operator delete(static_cast<void*>(chunks_));
        chunks_ = next;
    }
}

void* NodePool::allocate(std::size_t bytes) {
    // The allocator asks for one size only: the size of the first request.
    if (block_size_ == 0) block_size_ = bytes;
    if (free_) {
        Free* block = free_;
        free_ = block->next;
        return block;
    }
    const std::size_t stride = stride_of(block_size_);
    if (next_ == end_) {
        const std::size_t bytes_in_chunk = offsetof(Chunk, align) + chunk_blocks_ * stride;
        auto* chunk = static_cast<Chunk*>(::operator new(bytes_in_chunk));
        chunk->next = chunks_;
        chunks_ = chunk;
        next_ = reinterpret_cast<char*>(chunk->align);
        end_ = next_ + chunk_blocks_ * stride;
        chunk_blocks_ = std::min(chunk_blocks_ * 2, max_chunk_blocks);
    }
    void* block = next_;
    next_ += stride;
    return block;
}

void NodePool::deallocate(void* block) noexcept {
    auto* free = static_cast<Free*>(block);
    free->next = free_;
    free_ = free;
}

}  // namespace kolta::properties
