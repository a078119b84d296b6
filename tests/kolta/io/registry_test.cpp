#include "kolta/io/registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kolta/io/stream.h"
#include "kolta/io/stream_test_util.h"

namespace {

using kolta::io::IStream;
using kolta::io::WrittenIds;
using stream_test::u32;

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

// Loaded ids of every kind, entered in the writer's order and out of it, replaced and
// removed, are found by a reference exactly as entered: an object or block under its own
// kind, a skipped object as null, and nothing for an id never entered or removed.
TEST(LoadedIds, EveryKindIsFoundAsEnteredUntilRemoved) {
    using kolta::io::ReferenceToken;
    static const char caller_kind = 0;
    std::vector<std::uint64_t> cells(64);
    kolta::io::Registry2 registry;
    struct Entry {
        void* object;
        const void* kind;
    };
    std::map<std::uint32_t, Entry> model;
    const auto add = [&](std::uint32_t id, void* object, const void* kind) {
        registry.add_object(object, ReferenceToken{id, kind});
        model[id] = Entry{object, kind};
    };
    const auto remove = [&](std::uint32_t id) {
        registry.remove_object(ReferenceToken{id, &kolta::io::object_kind});
        model.erase(id);
    };
    // What a reference to the id reads under a kind: the object, or whether the stream failed.
    const auto read = [&](std::uint32_t id, const void* kind, bool& failed) {
        std::stringbuf bytes(u32(0xFFFFFF01) + u32(id) + u32(0), std::ios::in);
        IStream in(&bytes, &registry);
        void* const object = in.read_data(nullptr, kind);
        failed = !in.ok();
        return object;
    };
    const auto check = [&](const std::string& when) {
        for (std::uint32_t id = 2; id < 48; ++id) {
            const auto it = model.find(id);
            bool failed = false;
            if (it == model.end()) {
                EXPECT_EQ(read(id, &kolta::io::object_kind, failed), nullptr) << when << " " << id;
                EXPECT_TRUE(failed) << when << " " << id;
                continue;
            }
            EXPECT_EQ(read(id, it->second.kind, failed), it->second.object) << when << " " << id;
            EXPECT_FALSE(failed) << when << " " << id;
            if (it->second.object) {
                read(id, &caller_kind == it->second.kind ? &kolta::io::raw_data_kind : &caller_kind, failed);
                EXPECT_TRUE(failed) << when << " another kind " << id;
            }
        }
    };
    for (std::uint32_t id = 2; id < 14; ++id) {
        void* const cell = &cells[id];
        switch (id % 4) {
            case 0:
                registry.add_in_order(cell, &kolta::io::object_kind);
                model[id] = Entry{cell, &kolta::io::object_kind};
                break;
            case 1: add(id, cell, &kolta::io::raw_data_kind); break;
            case 2: add(id, cell, &kolta::io::object_kind); break;
            default: add(id, id == 7 ? nullptr : cell, id == 7 ? &kolta::io::object_kind : &caller_kind); break;
        }
    }
    EXPECT_EQ(registry.next_loaded_id(), 14u);
    check("in order");
    add(4, &cells[40], &kolta::io::raw_data_kind);
    add(5, &cells[41], &kolta::io::object_kind);
    add(7, &cells[42], &caller_kind);
    remove(6);
    remove(3);
    add(3, &cells[43], &kolta::io::object_kind);
    check("replaced");
    add(40, &cells[44], &caller_kind);
    EXPECT_EQ(registry.next_loaded_id(), 0u);
    add(14, &cells[45], &kolta::io::object_kind);
    add(15, &cells[46], &kolta::io::raw_data_kind);
    check("out of order");
    remove(40);
    EXPECT_EQ(registry.next_loaded_id(), 16u);
    check("back in order");
    registry.clear_objects();
    model.clear();
    EXPECT_EQ(registry.next_loaded_id(), 2u);
    check("cleared");
}

// Only a registry of exactly the header streams' own kind is written and read in one
// piece: not the legacy kind, nor a kind derived from it.
TEST(Registries, OnlyTheHeaderStreamsOwnKindIsDirect) {
    struct Derived : kolta::io::Registry2 {};
    kolta::io::Registry2 own;
    kolta::io::Registry1 legacy;
    Derived derived;
    for (int asking = 0; asking < 2; ++asking) {
        EXPECT_EQ(own.direct(), &own);
        EXPECT_EQ(legacy.direct(), nullptr);
        EXPECT_EQ(static_cast<kolta::io::Registry&>(derived).direct(), nullptr);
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
