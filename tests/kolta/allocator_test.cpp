#include "kolta/allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "kolta/exception.h"

namespace {

class CountingAllocator : public kolta::Allocator {
public:
    void* allocate(std::size_t size) override {
        ++allocations;
        return fail ? nullptr : std::malloc(size);
    }
    void free(void* block) override {
        ++frees;
        std::free(block);
    }
    int allocations = 0;
    int frees = 0;
    bool fail = false;
};

TEST(Allocator, StackOfCurrentAllocators) {
    kolta::Allocator& heap = kolta::Allocator::current();
    {
        CountingAllocator outer;
        EXPECT_EQ(&kolta::Allocator::current(), &outer);
        {
            CountingAllocator inner;
            EXPECT_EQ(&kolta::Allocator::current(), &inner);
            void* block = kolta::Allocator::allocate_block(16);
            kolta::Allocator::free_block(block);
            EXPECT_EQ(inner.allocations, 1);
            EXPECT_EQ(inner.frees, 1);
        }
        EXPECT_EQ(&kolta::Allocator::current(), &outer);
        EXPECT_EQ(outer.allocations, 0);
    }
    EXPECT_EQ(&kolta::Allocator::current(), &heap);
}

TEST(Allocator, FailedAllocationThrows) {
    CountingAllocator failing;
    failing.fail = true;
    try {
        kolta::Allocator::allocate_block(8);
        FAIL() << "no throw";
    } catch (const kolta::Exception& e) {
        EXPECT_STREQ(e.what(), "Allocator: Memory allocation failed.");
    }
}

}  // namespace
