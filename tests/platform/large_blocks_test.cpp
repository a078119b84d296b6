#include "platform/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool aligned_to(const void* p, std::size_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

// Sizes either side of the point where blocks are mapped on their own, and ones that end
// exactly on a huge page or just past one: every byte is usable, the block is aligned,
// and freeing it leaves nothing behind (the sanitizer build checks both ends).
TEST(LargeBlocks, EveryByteOfABlockIsItsOwn) {
    const std::size_t huge = std::size_t(2) << 20;
    for (std::size_t bytes : {std::size_t(1), std::size_t(4096), platform::large_block_threshold - 1,
                              platform::large_block_threshold, huge - 64, huge, huge + 1, 3 * huge + 12345}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(platform::allocate_large_block(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(aligned_to(block, 64));
        std::memset(block, 0xA5, bytes);
        EXPECT_EQ(block[0], 0xA5);
        EXPECT_EQ(block[bytes - 1], 0xA5);
        platform::free_large_block(block);
    }
    platform::free_large_block(nullptr);
}

TEST(LargeBlocks, ArraysAreZeroAndVectorsWorkAsVectors) {
    const std::size_t screen = 1024 * 768;
    auto bits = platform::make_large_array<std::uint32_t>(screen + 1);
    bool zero = true;
    for (std::size_t i = 0; i <= screen; ++i) zero = zero && bits[i] == 0;
    EXPECT_TRUE(zero);

    platform::LargeVector<std::uint8_t> pixels(screen * 4, 7);
    pixels.resize(screen * 8, 9);
    EXPECT_EQ(pixels[screen * 4 - 1], 7);
    EXPECT_EQ(pixels[screen * 4], 9);
    platform::LargeVector<std::uint8_t> copy = pixels;
    EXPECT_EQ(copy, pixels);
    pixels = platform::LargeVector<std::uint8_t>();
    EXPECT_TRUE(pixels.empty());
    EXPECT_EQ(copy.size(), screen * 8);
}

// A screen-sized block freed and asked for again comes back from the ones kept (no new
// mapping to fault in), whatever was written in it, and an array made in it is zero again.
TEST(LargeBlocks, AFreedMappingServesTheNextBlockOfItsLength) {
    const std::size_t screen = 1280 * 1024;
    auto* first = static_cast<std::uint32_t*>(platform::allocate_large_block(screen * 4));
    std::memset(first, 0xA5, screen * 4);
    platform::free_large_block(first);
    auto* again = static_cast<std::uint32_t*>(platform::allocate_large_block(screen * 4 - 100));
    EXPECT_EQ(again, first);
    again[screen - 26] = 1;
    platform::free_large_block(again);
    auto bits = platform::make_large_array<std::uint32_t>(screen);
    EXPECT_EQ(bits.get(), first);
    bool zero = true;
    for (std::size_t i = 0; i < screen; ++i) zero = zero && bits[i] == 0;
    EXPECT_TRUE(zero);
    // Blocks of other lengths map memory of their own while one is kept.
    bits.reset();
    auto* other = platform::allocate_large_block(screen * 12);
    EXPECT_NE(other, static_cast<void*>(first));
    std::memset(other, 1, screen * 12);
    platform::free_large_block(other);
}

// Kept mappings dropped to stay within bounds leave no mark behind: blocks mapped afterwards,
// which the system places where the dropped ones lay, take a write to every byte.
TEST(LargeBlocks, AddressesOfDroppedKeptMappingsServeNewBlocks) {
    std::vector<void*> kept;
    for (std::size_t i = 0; i < 12; ++i) kept.push_back(platform::allocate_large_block((3 + i) << 20));
    for (void* block : kept) platform::free_large_block(block);
    for (std::size_t i = 0; i < 12; ++i) {
        const std::size_t bytes = (20 + i) << 20;
        auto* block = static_cast<unsigned char*>(platform::allocate_large_block(bytes));
        std::memset(block, 7, bytes);
        EXPECT_EQ(block[bytes - 1], 7);
        platform::free_large_block(block);
    }
}

TEST(LargeBlocks, ASizeBeyondMemoryIsRefused) {
    EXPECT_THROW(platform::allocate_large_block(static_cast<std::size_t>(-1) - 8), std::bad_alloc);
    EXPECT_THROW(platform::make_large_array<std::uint32_t>(static_cast<std::size_t>(-1) / 2), std::bad_alloc);
}

}  // namespace
