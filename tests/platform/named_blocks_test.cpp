#include "platform/named_blocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(NamedBlocks, OneBlockPerNameZeroFilled) {
    void* a = platform::named_block("NamedBlocksTest_a", 16);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::memcmp(a, "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0);
    std::memset(a, 7, 16);
    EXPECT_EQ(platform::named_block("NamedBlocksTest_a", 16), a);
    EXPECT_EQ(platform::named_block("NamedBlocksTest_a", 4), a);
    EXPECT_EQ(platform::named_block("NamedBlocksTest_a", 17), nullptr);
    EXPECT_NE(platform::named_block("NamedBlocksTest_b", 16), a);
    EXPECT_GT(platform::current_process_id(), 0);
}

}  // namespace
