#include "scripting/lw_engine/lua_way_nodes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "scripting/lw_engine/lua_graphics.h"

using namespace kolta::fw_game::lw_engine;

namespace {

TEST(LuaWayNodes, IdsCountUpAndCopiesKeepThem) {
    LuaWayNode a(1, 2);
    LuaWayNode b(kolta::math::Point2<float>{3, 4});
    EXPECT_EQ(b.id(), a.id() + 1);
    LuaWayNode copy = a;
    EXPECT_EQ(copy.id(), a.id());
    EXPECT_EQ(a.to_string(), std::to_string(a.id()));
}

TEST(LuaWayNodes, NodesReadBackInIdOrderAsCopies) {
    std::vector<LuaWayNode> made;
    for (int i = 0; i < 8; ++i) made.emplace_back(float(i), 0.0f);
    LuaWayNodesMap map;
    map.add_node(made[7]);
    map.add_node(made[2]);
    map.add_node(made[5]);
    ASSERT_EQ(map.nodes_count(), 3u);
    EXPECT_EQ(map.node(1).id(), made[2].id());
    EXPECT_EQ(map.node(2).id(), made[5].id());
    EXPECT_EQ(map.node(3).id(), made[7].id());
    EXPECT_THROW(map.node(0), std::out_of_range);
    EXPECT_THROW(map.node(4), std::out_of_range);

    map.link(made[2], made[5]);
    ASSERT_EQ(map.links_count(made[2]), 1u);
    const LuaWayNode link = map.get_link(made[2], 1);
    map.remove_node(made[5]);
    EXPECT_EQ(link.id(), made[5].id()) << "a copy outlives its removal";
    EXPECT_EQ(map.links_count(made[2]), 0u);
    EXPECT_THROW(map.get_link(made[2], 1), std::out_of_range);
}

TEST(LuaWayNodes, WaysHoldTheirPointsAndOccupationBlocks) {
    LuaWayNode a(0, 0), b(3, 4), c(6, 8);
    LuaWayNodesMap map;
    for (const auto* n : {&a, &b, &c}) map.add_node(*n);
    map.link(a, b);
    map.link(b, c);
    auto way = map.find_way(a, c);
    ASSERT_TRUE(way);
    ASSERT_EQ(way->nodes_count(), 3u);
    EXPECT_FLOAT_EQ(way->length(), 10.0f);
    map.remove_node(b);
    EXPECT_EQ(way->node(2).id(), b.id());
    EXPECT_FALSE(map.find_way(a, c));

    map.add_node(b);
    map.link(a, b);
    map.occupy(b);
    EXPECT_TRUE(map.occupied(b));
    map.free(b);
    EXPECT_FALSE(map.occupied(b));
    EXPECT_TRUE(map.linked(a, b));
}

TEST(LuaWayNodes, DebugDrawingDrawsFreeLinksFromBothEndsOnlyWhileTheSurfaceLives) {
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(16, 16);
    image->ClearBits();
    Fw::Graphics graphics(image.get());
    LuaGraphicsWrapper g(&graphics);
    g.set_color(255, 0, 0);
    EXPECT_EQ(graphics.GetColor().mAlpha, 255);
    g.set_color(1, 2, 3, 4);
    g.set_color(255, 0, 0);
    EXPECT_EQ(graphics.GetColor().mAlpha, 255) << "three values are opaque";

    LuaWayNode a(1, 1), b(10, 1);
    LuaWayNodesMap map;
    map.add_node(a);
    map.add_node(b);
    map.link(a, b);
    map.debug_draw(g);
    EXPECT_NE(image->GetBits()[1 * 16 + 5], 0u);

    image->ClearBits();
    map.occupy(b);
    map.debug_draw(g);
    EXPECT_EQ(image->GetBits()[1 * 16 + 5], 0u);

    map.free(b);
    g.detach();
    map.debug_draw(g);
    EXPECT_EQ(image->GetBits()[1 * 16 + 5], 0u) << "a surface cut loose draws nothing";
}

}  // namespace
