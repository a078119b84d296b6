#include "fw_game/way_nodes_map.h"

#include <gtest/gtest.h>

namespace {

using kolta::fw_game::WayNodesCachedData;
using kolta::fw_game::WayNodesMap;
using Route = std::vector<int>;

// 0 - 1 - 3 (weights 1 + 1) and 0 - 2 - 3 (weights 1 + 1): a tie; 3 - 4 weight 5.
WayNodesMap diamond() {
    WayNodesMap map;
    for (int id = 0; id < 5; ++id) map.add_node(id);
    map.link(0, 2, 1);
    map.link(2, 3, 1);
    map.link(0, 1, 1);
    map.link(1, 3, 1);
    map.link(3, 4, 5);
    return map;
}

TEST(WayNodesMapTest, LinksAreSymmetricAndRemovingANodeDropsThem) {
    WayNodesMap map = diamond();
    EXPECT_TRUE(map.linked(3, 1));
    map.unlink(1, 3);
    EXPECT_FALSE(map.linked(1, 3));
    EXPECT_FALSE(map.linked(3, 1));
    map.occupy(2);
    map.remove_node(2);
    EXPECT_FALSE(map.occupied(2));
    EXPECT_FALSE(map.links(2));
    EXPECT_FALSE(map.linked(0, 2));
    EXPECT_EQ(map.links(0)->size(), 1u);
}

TEST(WayNodesMapTest, ShortestRoutesTiesAndFailures) {
    WayNodesMap map = diamond();
    Route route;
    ASSERT_TRUE(find_way(map, 4, 0, route));
    EXPECT_EQ(route, (Route{4, 3, 1, 0})) << "a tie takes the lower id walking back";
    EXPECT_FALSE(find_way(map, 2, 2, route)) << "start = end with fresh points";
    EXPECT_TRUE(route.empty());
    map.occupy(4);
    EXPECT_FALSE(find_way(map, 0, 4, route)) << "occupied end";
    EXPECT_FALSE(find_way(map, 4, 0, route)) << "occupied start";
    map.free(4);
    map.add_node(9);
    EXPECT_FALSE(find_way(map, 0, 9, route)) << "not connected";
    // Scripts can link ids that are no nodes: such links are skipped.
    map.link(0, 42, 0.5f);
    map.link(42, 4, 0.5f);
    ASSERT_TRUE(find_way(map, 0, 4, route));
    EXPECT_EQ(route, (Route{0, 1, 3, 4}));
}

TEST(WayNodesMapTest, ACacheKeepsDistancesForOneStart) {
    WayNodesMap map = diamond();
    auto cache = std::make_shared<WayNodesCachedData>();
    Route route;
    EXPECT_FALSE(find_way(map, 0, 77, route, cache)) << "no such end: no distances yet";
    ASSERT_TRUE(find_way(map, 0, 3, route, cache));
    EXPECT_EQ(route, (Route{0, 1, 3}));
    const WayNodesCachedData::Point* first = cache->points.data();
    ASSERT_TRUE(find_way(map, 0, 4, route, cache));
    EXPECT_EQ(cache->points.data(), first) << "the same points serve the second end";
    ASSERT_TRUE(find_way(map, 0, 0, route, cache));
    EXPECT_EQ(route, (Route{0})) << "from a cache the start itself is found";
    ASSERT_TRUE(find_way(map, 4, 0, route, cache));
    EXPECT_EQ(cache->start->id, 4) << "another start rebuilds the cache";
}

}  // namespace
