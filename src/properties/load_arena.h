#pragma once
// Memory for the sets and properties of one file load: blocks carved in turn from large
// chunks, so that a load pays for a few allocations instead of one per set and property.
// A block given back is not reused; the chunks go once every block is given back and the
// loader has let go, so sets and properties may outlive their manager. Blocks are taken
// by one thread at a time (the loading thread, or one under a lock), all before the maker
// lets go; they may be given back from any thread.
#include <atomic>
#include <cstddef>

namespace kolta::properties {

class LoadArena {
public:
    // A new arena held by its maker, who lets go with release().
    static LoadArena* create();
    LoadArena(const LoadArena&) = delete;
    LoadArena& operator=(const LoadArena&) = delete;

    void* allocate(std::size_t bytes, std::size_t alignment);
    // One block given back.
    void deallocate() noexcept { drop(1); }
    // The maker lets go.
    void release() noexcept { drop(maker_hold - given_); }
    // Bytes in chunks (for measurements).
    std::size_t reserved_bytes() const { return reserved_; }

private:
    struct Chunk;
    LoadArena() = default;
    ~LoadArena();
    void drop(std::size_t holds) noexcept;

    // The maker's hold stands for every block it may still give: blocks are counted
    // without an atomic operation each, and the count reaches 0 only once the maker has
    // let go and every block given is back.
    static constexpr std::size_t maker_hold = std::size_t{1} << 62;
    std::atomic<std::size_t> holds_{maker_hold};
    std::size_t given_ = 0;
    Chunk* chunks_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t reserved_ = 0;
};

// The standard allocator over an arena, for std::allocate_shared.
template <class T>
class LoadAllocator {
public:
    using value_type = T;
    explicit LoadAllocator(LoadArena* arena) noexcept : arena_(arena) {}
    template <class U>
    LoadAllocator(const LoadAllocator<U>& other) noexcept : arena_(other.arena()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept { arena_->deallocate(); }
    LoadArena* arena() const noexcept { return arena_; }
    template <class U>
    bool operator==(const LoadAllocator<U>& other) const noexcept { return arena_ == other.arena(); }

private:
    LoadArena* arena_;
};

}  // namespace kolta::properties
