// Products on a plant's nodes: the weighted choice, growth, the index checks and the
// attack that takes one product.
#include "verdane/vegetation/product_on_vegetation.h"

#include <gtest/gtest.h>

#include "kolta/crt_rand.h"
#include "kolta/fw_helpers/rand.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/vegetation/fakes.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

class ProductOnVegetationTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        use_databases(R"(<root><vegetations><tree functions="">
            <nodes nodes_count="4"><node_1 available_products="3"><product_1 product="apple" probability="1"/>
              <product_2 product="pear" probability="3"/><product_3 product="plum" probability="0"/></node_1>
              <node_2 available_products="2"><product_1 product="apple" probability="0"/>
              <product_2 product="fig" probability="0"/></node_2></nodes>
            <products available_products="1"><product_1 product="cherry"/></products></tree></vegetations>
            <locations><loc><farm><ridges><ridge_1 position="100; 100"/></ridges></farm></loc></locations></root>)");
        plant.init_kind("tree", "loc");
    }
    ProductOnVegetation& nodes() { return *plant.products(); }

    RecordingHost host;
    Vegetation plant;
};

TEST_F(ProductOnVegetationTest, WeightsOneThreeAndZeroPickByTheDraw) {
    // The first draw of a seed decides: r = draw / 32767 * 4.
    int apples = 0, pears = 0;
    for (unsigned seed = 1; seed < 400000; seed += 2003) {
        kolta::crt_srand(seed);
        const float r = static_cast<float>(Fw::Rand() % 32767) / 32767.0f * 4.0f;
        kolta::crt_srand(seed);
        nodes().clear_products();
        nodes().add_product("", 0);
        ASSERT_TRUE(nodes().slots()[0]);
        const std::string kind = nodes().slots()[0]->name();
        EXPECT_EQ(kind, r < 1.0f ? "apple" : "pear") << seed;
        (kind == "apple" ? apples : pears)++;
    }
    EXPECT_GT(apples, 0);
    EXPECT_GT(pears, apples);
    // All weights 0: the last candidate; no own candidates: the plant's list.
    nodes().add_product("", 1);
    EXPECT_EQ(nodes().slots()[1]->name(), "fig");
    nodes().add_product("", 2);
    EXPECT_EQ(nodes().slots()[2]->name(), "cherry");
    // Forced kinds win.
    nodes().add_product("plum", 3);
    EXPECT_EQ(nodes().slots()[3]->name(), "plum");
}

TEST_F(ProductOnVegetationTest, IndicesOutsideTheNodesAndTakenNodesAreIgnored) {
    for (int index : {-1, 4, 99, -7}) {
        nodes().add_product("apple", index);
        EXPECT_FALSE(nodes().is_node_free(index));
    }
    EXPECT_FALSE(nodes().has_products());
    nodes().add_product("apple", 0);
    nodes().add_product("pear", 0);
    EXPECT_EQ(nodes().products().size(), 1u);
    EXPECT_EQ(nodes().first_free_node(), 1);
}

TEST_F(ProductOnVegetationTest, AnAttackTakesTheLowestNodesProductFromListSlotAndGrowth) {
    nodes().add_product("fig", 2);
    nodes().add_product("plum", 1);
    ASSERT_EQ(nodes().products().front()->name(), "fig");
    plant.on_product_attacked();
    ASSERT_EQ(nodes().products().size(), 1u);
    EXPECT_EQ(nodes().products().front()->name(), "fig");
    EXPECT_FALSE(nodes().slots()[1]);
    EXPECT_TRUE(nodes().slots()[2]);
    EXPECT_EQ(nodes().product_names(), (std::vector<std::string>{"fig"}));
}

TEST_F(ProductOnVegetationTest, ProductsPopInAndWobbleForASecond) {
    struct Case {
        float t;
        float scale;
    };
    for (const Case& c : {Case{0.1f, 0.5f}, Case{1.0f / 3.0f, 1.1f}, Case{0.5f, 0.9f}}) {
        nodes().clear_products();
        nodes().add_product("apple", 0);
        nodes().update(c.t);
        EXPECT_NEAR(nodes().scale_of(*nodes().slots()[0]), c.scale, 1e-4f) << c.t;
    }
    nodes().update(1.0f);
    EXPECT_EQ(nodes().scale_of(*nodes().slots()[0]), 1.0f);
}

TEST_F(ProductOnVegetationTest, FewerNodesCutTheirProducts) {
    nodes().add_product("apple", 3);
    nodes().add_product("apple", 0);
    nodes().set_nodes_count(2, "root/vegetations/tree/nodes");
    EXPECT_EQ(nodes().products().size(), 1u);
    EXPECT_EQ(nodes().slots().size(), 2u);
    EXPECT_EQ(nodes().node_states().size(), 2u);
}

}  // namespace
