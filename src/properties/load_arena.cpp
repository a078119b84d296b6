#include "properties/load_arena.h"

#include <cstdint>
#include <new>

namespace kolta::properties {

namespace {
constexpr std::size_t chunk_bytes = 64 * 1024;
}

struct LoadArena::Chunk {
    Chunk* next;
};

LoadArena* LoadArena::create() { return new LoadArena(); }

LoadArena::~LoadArena() {
    while (chunks_) {
        Chunk* next = chunks_->next;
        ::operator delete(static_cast<void*>(chunks_));
        chunks_ = next;
    }
}

void* LoadArena::allocate(std::size_t bytes, std::size_t alignment) {
    const auto align_up = [alignment](char* at) {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        return reinterpret_cast<char*>((address + alignment - 1) & ~(alignment - 1));
    };
    char* at = next_ ? align_up(next_) : nullptr;
    if (!at || static_cast<std::size_t>(end_ - at) < bytes) {
        // A block larger than a chunk gets a chunk of its own.
        const std::size_t size = sizeof(Chunk) + alignment + (bytes > chunk_bytes ? bytes : chunk_bytes);
        auto* chunk = static_cast<Chunk*>(::operator new(size));
        chunk->next = chunks_;
        chunks_ = chunk;
        reserved_ += size;
        next_ = reinterpret_cast<char*>(chunk + 1);
        end_ = reinterpret_cast<char*>(chunk) + size;
        at = align_up(next_);
    }
    next_ = at + bytes;
    ++given_;
    return at;
}

void LoadArena::drop(std::size_t holds) noexcept {
    if (holds_.fetch_sub(holds, std::memory_order_acq_rel) == holds) delete this;
}

}  // namespace kolta::properties
