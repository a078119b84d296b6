#include "kolta/io/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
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
    const std::size_t half = cells.size() / 2;
    for (int writer = 0; writer < 4; ++writer) {
        WrittenIds ids;
        const std::size_t first = writer % 2 == 0 ? 0 : half;
        // The last two write their keys going down, which the open table holds.
        const auto key = [&](std::size_t i) { return &cells[first + (writer >= 2 ? half - 1 - i : i)]; };
        for (std::size_t i = 0; i < half; ++i) {
            ASSERT_EQ(ids.find(key(i)), 0u) << writer << " " << i;
            ids.insert(key(i), static_cast<std::uint32_t>(i + 2));
        }
        for (std::size_t i = 0; i < half; ++i) ASSERT_EQ(ids.find(key(i)), i + 2);
        EXPECT_EQ(ids.find(&cells[first == 0 ? half : 0]), 0u);
    }
}

// A table emptied many times over is reused by rounds of writers without any of them
// seeing another's ids.
TEST(WrittenIds, ManyClearsLeaveNoOldIds) {
    std::vector<std::uint64_t> cells(300);
    WrittenIds ids;
    for (int round = 0; round < 1000; ++round) {
        const std::size_t first = static_cast<std::size_t>(round % 3) * 100;
        // Going down in every other round, which the open table holds.
        for (std::size_t i = 0; i < 100; ++i) {
            const void* key = &cells[first + (round % 2 == 0 ? i : 99 - i)];
            ASSERT_EQ(ids.find(key), 0u) << round << " " << i;
            ids.insert(key, static_cast<std::uint32_t>(round + 2));
        }
        ASSERT_EQ(ids.find(&cells[first + 99]), static_cast<std::uint32_t>(round + 2));
        ids.clear();
    }
}

// Keys in the orders writers meet them: packed arrays, objects of mixed sizes one after
// the other, ids that skip, keys going down, a key below the others after a long ascent,
// more runs than are kept, and an emptying in between. After every key entered, that key,
// a key entered before, an address between keys and one beyond every key give what a plain
// map of the same keys gives.
TEST(WrittenIds, KeysInAnyOrderMatchAPlainMap) {
    std::vector<char> memory(std::size_t{1} << 20);
    struct Case {
        const char* name;
        // The offset of the i-th key, distinct per case.
        std::size_t (*offset)(std::size_t i);
        std::size_t count;
        // Whether every fifth id skips one, and whether the keys stay kept as runs.
        bool ids_skip;
        bool in_order_after;
    };
    const Case cases[] = {
        {"packed", [](std::size_t i) { return i * 16; }, 5000, false, true},
        {"two strides", [](std::size_t i) { return i < 300 ? i * 24 : 300 * 24 + (i - 300) * 40; }, 600, false, true},
        {"mixed sizes", [](std::size_t i) { return i * 48 + (i % 3) * 8; }, 200, false, true},
        {"ids skip", [](std::size_t i) { return i * 32; }, 200, true, true},
        {"too many runs", [](std::size_t i) { return i * 64 + (i * i % 7) * 8; }, 3000, false, false},
        {"going down", [](std::size_t i) { return (4000 - i) * 16; }, 4000, false, false},
        {"one below", [](std::size_t i) { return i == 2000 ? std::size_t{8} : (i + 1) * 64; }, 4000, false, false},
        {"shuffled", [](std::size_t i) { return ((i * 7919) % 4001) * 16; }, 4000, false, false},
    };
    for (const Case& c : cases) {
        std::mt19937 random(7);
        WrittenIds ids;
        for (int round = 0; round < 2; ++round) {
            std::map<const void*, std::uint32_t> model;
            std::uint32_t id = 2;
            const auto check = [&](const void* key, const std::string& what) {
                const auto it = model.find(key);
                ASSERT_EQ(ids.find(key), it == model.end() ? 0u : it->second) << c.name << " " << what;
            };
            for (std::size_t i = 0; i < c.count; ++i) {
                const void* key = &memory[c.offset(i)];
                std::size_t place = 0;
                ASSERT_EQ(ids.find(key, place), 0u) << c.name << " " << i;
                ids.insert(key, id, place);
                model[key] = id;
                id += c.ids_skip && i % 5 == 4 ? 2 : 1;
                check(key, "entered " + std::to_string(i));
                const std::size_t before = random() % (i + 1);
                check(&memory[c.offset(before)], "earlier " + std::to_string(before));
                check(&memory[c.offset(before) + 8], "between " + std::to_string(before));
                check(&memory[memory.size() - 8], "beyond");
            }
            EXPECT_EQ(ids.size(), model.size()) << c.name;
            EXPECT_EQ(ids.in_order(), c.in_order_after) << c.name;
            for (const auto& [key, value] : model) ASSERT_EQ(ids.find(key), value) << c.name;
            ids.clear();
            EXPECT_EQ(ids.size(), 0u) << c.name;
            EXPECT_TRUE(ids.in_order()) << c.name;
            for (const auto& [key, value] : model) ASSERT_EQ(ids.find(key), 0u) << c.name;
        }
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
            // Keys going down in every other round, which the open table holds.
            const auto key = [&](std::size_t i) { return &cells[round % 2 == 0 ? i : count - 1 - i]; };
            for (std::size_t i = 0; i < count; ++i) {
                if (ids.find(key(i)) != 0 || reader.next_loaded_id() != i + 2) *failed = true;
                ids.insert(key(i), static_cast<std::uint32_t>(i + 2));
                reader.add_in_order(key(i), &kolta::io::object_kind);
            }
            for (std::size_t i = 0; i < count; ++i) {
                if (ids.find(key(i)) != i + 2) *failed = true;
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
