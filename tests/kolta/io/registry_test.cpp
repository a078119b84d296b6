#include "kolta/io/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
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

// Keys laid out as objects are: packed, a few bytes apart, on page and megabyte
// boundaries, and two runs of them interleaved; each key is looked up once and entered at
// the place the lookup found, through every growth of the table.
TEST(WrittenIds, EntersKeysWhereTheLookupFoundRoom) {
    std::vector<char> memory(std::size_t{1} << 25);
    for (const std::size_t stride : {std::size_t{8}, std::size_t{24}, std::size_t{48}, std::size_t{1000},
                                     std::size_t{4096}, std::size_t{1} << 20}) {
        WrittenIds ids;
        std::vector<const void*> keys;
        for (std::size_t at = 0; at + stride <= memory.size() && keys.size() < 30000; at += stride) {
            keys.push_back(&memory[at]);
            if (stride >= 4096 && at + 8 < memory.size()) keys.push_back(&memory[at + 8]);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::size_t place = 0;
            ASSERT_EQ(ids.find(keys[i], place), 0u) << stride << " " << i;
            ids.insert(keys[i], static_cast<std::uint32_t>(i + 2), place);
        }
        ASSERT_EQ(ids.size(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(ids.find(keys[i]), i + 2) << stride << " " << i;
        EXPECT_EQ(ids.find(&memory[4]), 0u);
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

// Every writer and reader starts from the tables the last one left: threads of small and
// large streams at once each get a table of their own, empty of everyone else's ids.
TEST(WrittenIds, ThreadsTakeTheKeptTablesInTurn) {
    const auto work = [](std::size_t seed, bool* failed) {
        std::vector<std::uint64_t> cells(5000);
        for (std::size_t round = 0; round < 40 && !*failed; ++round) {
            const std::size_t count = (seed * 7919 + round * 104729) % cells.size() + 1;
            WrittenIds ids;
            kolta::io::Registry2 reader;
            for (std::size_t i = 0; i < count; ++i) {
                if (ids.find(&cells[i]) != 0 || reader.next_loaded_id() != i + 2) *failed = true;
                ids.insert(&cells[i], static_cast<std::uint32_t>(i + 2));
                reader.add_in_order(&cells[i], &kolta::io::object_kind);
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (ids.find(&cells[i]) != i + 2) *failed = true;
            }
        }
    };
    bool failed[6] = {};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 6; ++t) threads.emplace_back(work, t, &failed[t]);
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < 6; ++t) EXPECT_FALSE(failed[t]) << t;
}

}  // namespace
