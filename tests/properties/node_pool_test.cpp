#include "properties/node_pool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using kolta::properties::NodePool;
using kolta::properties::NodePoolAllocator;

TEST(NodePool, GivesBackBlocksForReuse) {
    NodePool pool;
    void* first = pool.allocate(40);
    EXPECT_EQ(pool.block_size(), 40u);
    void* second = pool.allocate(40);
    EXPECT_NE(first, second);
    pool.deallocate(first);
    EXPECT_EQ(pool.allocate(40), first);
    pool.deallocate(second);
}

// A map over the pool behaves as any map, through growth, erasure and reuse; its nodes
// need not be a multiple of the alignment.
TEST(NodePool, CarriesAMapThroughManyInsertsAndErasures) {
    NodePool pool;
    using Map = std::map<std::string, int, std::less<std::string>, NodePoolAllocator<std::pair<const std::string, int>>>;
    Map map{Map::allocator_type(&pool)};
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5000; ++i) map.emplace("item/" + std::to_string(i), i);
        ASSERT_EQ(map.size(), 5000u);
        EXPECT_EQ(map.at("item/4321"), 4321);
        for (int i = 0; i < 5000; i += 2) map.erase("item/" + std::to_string(i));
        EXPECT_EQ(map.size(), 2500u);
        map.clear();
    }
    // Arrays of several elements do not come from the pool.
    NodePoolAllocator<int> ints(&pool);
    int* many = ints.allocate(10);
    many[9] = 1;
    ints.deallocate(many, 10);
}

}  // namespace
