#pragma once
// Blocks of one size for the nodes of a container that allocates them one at a time (the
// manager's map of sets): carved from chunks and kept on a free list, so that a load of
// many sets and their release cost no call to the general allocator each. The blocks go
// with the pool; its owner serialises every use.
#include <cstddef>
#include <memory>
#include <new>

namespace kolta::properties {

class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool();

    // A block of the pool's size, fixed by the first call.
    void* allocate(std::size_t bytes);
    void deallocate(void* block) noexcept;
    std::size_t block_size() const { return block_size_; }

private:
    struct Chunk;
    struct Free {
        Free* next;
    };
    Chunk* chunks_ = nullptr;
    Free* free_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t block_size_ = 0;
    std::size_t chunk_blocks_ = 64;
};

// The standard allocator over a pool: single objects of the pool's block size come from
// it, anything else from the general allocator.
template <class T>
class NodePoolAllocator {
public:
    using value_type = T;
    explicit NodePoolAllocator(NodePool* pool) noexcept : pool_(pool) {}
    template <class U>
    NodePoolAllocator(const NodePoolAllocator<U>& other) noexcept : pool_(other.pool()) {}

    T* allocate(std::size_t n) {
        if (n == 1 && fits()) return static_cast<T*>(pool_->allocate(sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1 && fits()) {
            pool_->deallocate(p);
        } else {
            std::allocator<T>().deallocate(p, n);
        }
    }
    NodePool* pool() const noexcept { return pool_; }
    template <class U>
    bool operator==(const NodePoolAllocator<U>& other) const noexcept { return pool_ == other.pool(); }

private:
    bool fits() const noexcept {
        return alignof(T) <= alignof(std::max_align_t) &&
               (pool_->block_size() == 0 || pool_->block_size() == sizeof(T));
    }
    NodePool* pool_;
};

}  // namespace kolta::properties
