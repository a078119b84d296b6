#include "kolta/io/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using kolta::io::WrittenIds;

// Addresses close together, far apart and sharing low bits, through growth and clearing.
TEST(WrittenIds, FindsEveryIdAndNothingElse) {
    std::vector<std::uint64_t> cells(20000);
    for (const std::size_t stride : {std::size_t{1}, std::size_t{16}, std::size_t{4096 / 8}}) {
        WrittenIds ids;
        const std::size_t count = cells.size() / stride;
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < count; ++i) {
                const void* key = &cells[i * stride];
                ASSERT_EQ(ids.find(key), 0u);
                ids.insert(key, static_cast<std::uint32_t>(i + 2));
            }
            EXPECT_EQ(ids.size(), count);
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(ids.find(&cells[i * stride]), i + 2) << stride << " " << i;
            }
            if (stride > 1) {
                EXPECT_EQ(ids.find(&cells[1]), 0u);
            }
            ids.clear();
            EXPECT_EQ(ids.size(), 0u);
            EXPECT_EQ(ids.find(&cells[0]), 0u);
        }
    }
}

// A large table is kept for the next large writer: it starts empty of the last one's ids.
TEST(WrittenIds, AKeptTableStartsEmpty) {
    std::vector<std::uint64_t> cells(30000);
    for (int writer = 0; writer < 3; ++writer) {
        WrittenIds ids;
        const std::size_t first = writer % 2 == 0 ? 0 : cells.size() / 2;
        for (std::size_t i = 0; i < cells.size() / 2; ++i) {
            ASSERT_EQ(ids.find(&cells[first + i]), 0u) << writer << " " << i;
            ids.insert(&cells[first + i], static_cast<std::uint32_t>(i + 2));
        }
        for (std::size_t i = 0; i < cells.size() / 2; ++i) ASSERT_EQ(ids.find(&cells[first + i]), i + 2);
        EXPECT_EQ(ids.find(&cells[first == 0 ? cells.size() / 2 : 0]), 0u);
    }
}

// A table emptied many times over is reused by rounds of writers without any of them
// seeing another's ids.
TEST(WrittenIds, ManyClearsLeaveNoOldIds) {
    std::vector<std::uint64_t> cells(300);
    WrittenIds ids;
    for (int round = 0; round < 1000; ++round) {
        const std::size_t first = static_cast<std::size_t>(round % 3) * 100;
        for (std::size_t i = 0; i < 100; ++i) {
            ASSERT_EQ(ids.find(&cells[first + i]), 0u) << round << " " << i;
            ids.insert(&cells[first + i], static_cast<std::uint32_t>(round + 2));
        }
        ASSERT_EQ(ids.find(&cells[first + 99]), static_cast<std::uint32_t>(round + 2));
        ids.clear();
    }
}

}  // namespace
