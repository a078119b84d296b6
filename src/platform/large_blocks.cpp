#include "platform/large_blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_LARGE_BLOCKS_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_LARGE_BLOCKS_POISONED 1
#endif
#endif
#ifdef PLATFORM_LARGE_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;
// Every block starts this far into its memory, after what it takes to free it.
constexpr std::size_t header_size = 64;

struct Header {
    void* memory;
    // The length mapped; 0 for a block of the heap.
    std::size_t mapped;
    // The bytes asked for.
    std::size_t bytes;
};

Header* header_of(void* block) { return reinterpret_cast<Header*>(static_cast<char*>(block) - header_size); }
const Header* header_of(const void* block) {
    return reinterpret_cast<const Header*>(static_cast<const char*>(block) - header_size);
}

// Out of bounds for the address sanitizer: a block's header, and what lies past a mapped
// block, so that a write over either end of a block is still caught.
void poison(void* memory, std::size_t bytes) {
#ifdef PLATFORM_LARGE_BLOCKS_POISONED
    ASAN_POISON_MEMORY_REGION(memory, bytes);
#else
    (void)memory;
    (void)bytes;
#endif
}

void unpoison(void* memory, std::size_t bytes) {
#ifdef PLATFORM_LARGE_BLOCKS_POISONED
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#else
    (void)memory;
    (void)bytes;
#endif
}

// A mapping of length bytes aligned to a huge page; null when the system refuses it.
void* map_aligned(std::size_t length) {
    void* const raw = ::mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + huge_page - 1) & ~(huge_page - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t end = start + length + huge_page;
    if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    void* const memory = reinterpret_cast<void*>(aligned);
    // Only advice: without huge pages the block works the same, a page at a time.
    ::madvise(memory, length, MADV_HUGEPAGE);
    return memory;
}

// Mappings freed lately, kept for the next block of the same length: a screen-sized target
// made and dropped again and again (a fade's picture, a dialog's backdrop) would otherwise
// take its page faults, and the system's zeroing of its pages, every time.
class SpareMappings {
public:
    static constexpr std::size_t kMostBytes = std::size_t(64) << 20;
    static constexpr std::size_t kMostMappings = 8;

    // A kept mapping of length bytes; null when there is none.
    void* take(std::size_t length) {
        std::lock_guard<std::mutex> guard(lock_);
        for (std::size_t i = count_; i-- > 0;) {
            if (spare_[i].length != length) continue;
            void* const memory = spare_[i].memory;
            drop(i);
            unpoison(memory, length);
            return memory;
        }
        return nullptr;
    }
    // Keeps the mapping, dropping the oldest kept ones to stay within bounds; false when it is
    // too long to keep (the caller unmaps it).
    bool keep(void* memory, std::size_t length) {
        if (length > kMostBytes) return false;
        std::lock_guard<std::mutex> guard(lock_);
        while (count_ > 0 && (count_ == kMostMappings || bytes_ + length > kMostBytes)) {
            // The sanitizer's shadow outlives the mapping: a later mapping at the same
            // addresses would start poisoned.
            unpoison(spare_[0].memory, spare_[0].length);
            ::munmap(spare_[0].memory, spare_[0].length);
            drop(0);
        }
        spare_[count_++] = {memory, length};
        bytes_ += length;
        // A block freed and used again is still caught by the address sanitizer.
        poison(memory, length);
        return true;
    }

private:
    // Takes the i-th kept mapping off the list, the later ones moving up.
    void drop(std::size_t i) {
        bytes_ -= spare_[i].length;
        for (std::size_t j = i + 1; j < count_; ++j) spare_[j - 1] = spare_[j];
        --count_;
    }

    struct Mapping {
        void* memory;
        std::size_t length;
    };
    std::mutex lock_;
    Mapping spare_[kMostMappings] = {};
    std::size_t count_ = 0;
    std::size_t bytes_ = 0;
};

SpareMappings& spare_mappings() {
    static auto* spares = new SpareMappings;  // never freed: blocks are freed at exit too
    return *spares;
}

}  // namespace

void* allocate_large_block(std::size_t bytes) {
    if (bytes > static_cast<std::size_t>(-1) - header_size - 2 * huge_page) throw std::bad_alloc();
    const std::size_t total = bytes + header_size;
    Header header{};
    header.bytes = bytes;
    if (bytes >= large_block_threshold) {
        header.mapped = (total + huge_page - 1) & ~(huge_page - 1);
        header.memory = spare_mappings().take(header.mapped);
        if (!header.memory) header.memory = map_aligned(header.mapped);
        if (!header.memory) throw std::bad_alloc();
    } else {
        header.memory = ::operator new(total, std::align_val_t(header_size));
    }
    void* const block = static_cast<char*>(header.memory) + header_size;
    *header_of(block) = header;
    poison(header.memory, header_size);
    if (header.mapped) poison(static_cast<char*>(block) + bytes, header.mapped - total);
    return block;
}

std::size_t large_block_bytes(const void* block) noexcept {
    unpoison(const_cast<Header*>(header_of(block)), sizeof(Header));
    const std::size_t bytes = header_of(block)->bytes;
    poison(const_cast<Header*>(header_of(block)), sizeof(Header));
    return bytes;
}

void free_large_block(void* block) noexcept {
    if (!block) return;
    unpoison(header_of(block), sizeof(Header));
    const Header header = *header_of(block);
    if (header.mapped) {
        unpoison(header.memory, header.mapped);
        if (!spare_mappings().keep(header.memory, header.mapped)) ::munmap(header.memory, header.mapped);
    } else {
        unpoison(header.memory, header_size);
        ::operator delete(header.memory, std::align_val_t(header_size));
    }
}

}  // namespace platform
