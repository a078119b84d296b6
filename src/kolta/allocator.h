#pragma once
// The memory of data blocks read from streams without a factory. Allocators form a
// stack: constructing one makes it current, destroying it makes the previous one current
// again; below them all is an allocator over the global heap. Installed and removed by
// the thread that loads; not locked.
#include <cstddef>

namespace kolta {

class Allocator {
public:
    Allocator();
    Allocator(const Allocator&) = delete;
    Allocator& operator=(const Allocator&) = delete;
    virtual ~Allocator();

    virtual void* allocate(std::size_t size) = 0;
    virtual void free(void* block) = 0;

    // The current allocator.
    static Allocator& current();
    // Memory from the current allocator; throws kolta::Exception
    // "Allocator: Memory allocation failed." when it gives none.
    static void* allocate_block(std::size_t size);
    static void free_block(void* block);

protected:
    struct BuiltIn {};
    explicit Allocator(BuiltIn) {}

private:
    Allocator* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace kolta
