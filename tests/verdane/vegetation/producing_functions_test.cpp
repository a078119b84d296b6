// The producing behaviours on a plant standing on a ridge of a test farm: the weighted
// choice, the timers of the free nodes, watering, the saved slots, and the near-bug kind's
// radius and once-a-day rule.
#include "verdane/vegetation/producing_functions.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "kolta/crt_rand.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/vegetation/plant_fixture.h"
#include "verdane/vegetation/vegetation.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

const char* const kinds = R"(<root><vegetations>
  <fruit hunger_min="20" hunger_max="20" functions="normal; producing">
    <producing fast_pour_producing="0.5"/>
    <nodes nodes_count="2"/>
    <products available_products="3"><product_1 product="apple" probability="1"/>
      <product_2 product="pear" probability="3"/><product_3 product="plum" probability="0"/></products>
  </fruit>
  <zeros functions="producing">
    <nodes nodes_count="1"/>
    <products available_products="2"><product_1 product="apple" probability="0"/>
      <product_2 product="pear" probability="0"/></products>
  </zeros>
  <bare functions="producing"/>
  <lure functions="producing_near_bug">
    <producing_near_bug radius="30" bug_names="beetle; moth"/>
    <nodes nodes_count="1"/>
    <products available_products="1"><product_1 product="apple"/></products>
  </lure>
  <lure_daily functions="producing_near_bug">
    <producing_near_bug radius="30" bug_names="beetle" producing_once_in_day="false"/>
    <nodes nodes_count="1"/>
    <products available_products="1"><product_1 product="apple"/></products>
  </lure_daily>
</vegetations>
<products><apple min_product_delay="4" max_product_delay="4"/><pear min_product_delay="4" max_product_delay="4"/>
  <plum min_product_delay="4" max_product_delay="4"/></products>
<locations><loc><farm><ridges><ridge_1 position="100; 100" dimensions="50; 50"/></ridges></farm></loc></locations>
</root>)";

class ProducingTest : public PlantTest {
protected:
    void SetUp() override { set_up(kinds, 7, SizeI{50, 50}); }
    // A bug at an offset from the ridge's corner, the point the near-bug kind measures from.
    void add_bug(const std::string& name, const PointF& offset) {
        const PointI corner = ridge->position();
        const PointF at{static_cast<float>(corner.x) + offset.x, static_cast<float>(corner.y) + offset.y};
        farm->bugs().push_back(std::make_shared<FakeBug>(name, at, farm.get()));
    }
};

TEST_F(ProducingTest, TheWeightedChoiceFollowsTheWeightsAndFallsBackToTheLastKind) {
    auto fruit = plant("fruit");
    std::map<std::string, int> counts;
    for (int i = 0; i < 2000; ++i) ++counts[choose_plant_product(*fruit)];
    EXPECT_EQ(counts.count("plum"), 0u);
    EXPECT_NEAR(counts["apple"], 500, 90);
    EXPECT_NEAR(counts["pear"], 1500, 90);

    auto zeros = plant("zeros");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(choose_plant_product(*zeros), "pear");
    auto bare = plant("bare");
    EXPECT_EQ(choose_plant_product(*bare), "");
}

TEST_F(ProducingTest, FreeNodesCountDownAndProduceWhileOccupiedOnesWait) {
    auto fruit = plant("fruit");
    auto* producing = behaviour<ProducingVegetationFunction>(fruit);
    ASSERT_TRUE(producing);
    EXPECT_FLOAT_EQ(producing->fast_pour_producing(), 0.5f);
    producing->restart();
    ASSERT_EQ(producing->slots().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const ProductSlot& slot = producing->slots()[i];
        EXPECT_EQ(slot.node, i);
        EXPECT_TRUE(slot.product == "apple" || slot.product == "pear") << slot.product;
        EXPECT_GE(slot.timer, 0.0f);
        EXPECT_LE(slot.timer, 4.0f);
        EXPECT_EQ(slot.timer, slot.full_time);
    }

    fruit->add_product("apple", 0);
    const float waiting = producing->slots()[0].timer;
    const float running = producing->slots()[1].timer;
    producing->update(0.25f);
    EXPECT_EQ(producing->slots()[0].timer, waiting);
    EXPECT_FLOAT_EQ(producing->slots()[1].timer, running - 0.25f);

    producing->update(4.0f);
    EXPECT_FALSE(fruit->product_nodes().is_node_free(1));
    EXPECT_FLOAT_EQ(producing->slots()[1].timer, 4.0f) << "the next delay of a 4..4 product";

    farm->set_no_producing_flowers_mode(true);
    fruit->products()->clear_products();
    producing->update(10.0f);
    EXPECT_FALSE(fruit->product_nodes().has_products());
}

TEST_F(ProducingTest, APlantWithoutNodesKeepsNoSlots) {
    auto bare = plant("bare");
    auto* producing = behaviour<ProducingVegetationFunction>(bare);
    ASSERT_TRUE(producing);
    producing->update(1.0f);
    producing->update(1.0f);
    EXPECT_TRUE(producing->slots().empty());
}

TEST_F(ProducingTest, WateringShortensTheTimersOrAPerkProducesAtOnce) {
    auto fruit = plant("fruit");
    auto* producing = behaviour<ProducingVegetationFunction>(fruit);
    producing->restart();
    const float before = producing->slots()[0].timer;
    const float full = producing->slots()[0].full_time;
    // A plant whose water timer has run out (w = 0) only loses the decoration share.
    farm->bonuses()->veg_produce_per_add = 0.25f;
    ASSERT_EQ(fruit->water_left(), 0.0f);
    producing->on_pour(false);
    EXPECT_FLOAT_EQ(producing->slots()[0].timer, before - 0.25f * before);
    EXPECT_FLOAT_EQ(producing->slots()[0].full_time, full);
    EXPECT_EQ(game.listener.count("produce_on_pour_perk"), 0);

    host.bonuses["percent_produce_on_pour_hero"] = 1.0f;
    producing->on_pour(false);
    EXPECT_EQ(producing->slots()[0].timer, 0.0f);
    EXPECT_EQ(producing->slots()[1].timer, 0.0f);
    EXPECT_EQ(game.listener.count("produce_on_pour_perk"), 1);

    // With every node taken the perk is still reported and no timer moves.
    fruit->add_product("apple", 0);
    fruit->add_product("apple", 1);
    producing->on_pour(false);
    EXPECT_EQ(game.listener.count("produce_on_pour_perk"), 2);
}

TEST_F(ProducingTest, TheSlotsAreSavedAndLoadedWithThePlant) {
    auto fruit = plant("fruit");
    behaviour<ProducingVegetationFunction>(fruit)->restart();
    behaviour<ProducingVegetationFunction>(fruit)->update(0.5f);
    auto copy_plant = loaded(saved(fruit));
    ASSERT_TRUE(copy_plant);
    auto* original = behaviour<ProducingVegetationFunction>(fruit);
    auto* copy = behaviour<ProducingVegetationFunction>(copy_plant);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->slots().size(), original->slots().size());
    for (std::size_t i = 0; i < copy->slots().size(); ++i) {
        EXPECT_EQ(copy->slots()[i].product, original->slots()[i].product);
        EXPECT_EQ(copy->slots()[i].timer, original->slots()[i].timer);
        EXPECT_EQ(copy->slots()[i].full_time, original->slots()[i].full_time);
        EXPECT_EQ(copy->slots()[i].node, original->slots()[i].node);
    }
    EXPECT_FLOAT_EQ(copy->fast_pour_producing(), 0.5f);
}

TEST_F(ProducingTest, ANearBugPlantRunsOnlyWhileANamedBugIsWithinItsRadius) {
    auto lure = plant("lure");
    auto* near = behaviour<ProducingNearBugVegetationFucntion>(lure);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->radius(), 30);
    EXPECT_TRUE(near->producing_once_in_day());
    near->restart();
    ASSERT_EQ(near->slots().size(), 1u);
    const float start = near->slots().front().timer;

    // Measured from the ridge's corner: a bug at 30 does not count, at 29 it does.
    add_bug("beetle", PointF{30.0f, 0.0f});
    add_bug("wasp", PointF{1.0f, 0.0f});
    near->update(0.5f);
    EXPECT_EQ(near->slots().front().timer, start);
    add_bug("moth", PointF{0.0f, 28.6f});
    add_bug("beetle", PointF{1.0f, 1.0f});
    near->update(0.5f);
    EXPECT_FLOAT_EQ(near->slots().front().timer, start - 0.5f) << "two near bugs count once";

    near->update(5.0f);
    EXPECT_TRUE(lure->product_nodes().has_products());
    EXPECT_EQ(near->slots().front().product, "") << "once a day";
    lure->products()->clear_products();
    near->update(5.0f);
    EXPECT_FALSE(lure->product_nodes().has_products());
    near->restart();
    EXPECT_EQ(near->slots().front().product, "apple");
}

TEST_F(ProducingTest, ANearBugPlantThatMayProduceAgainRefillsItsSlot) {
    auto lure = plant("lure_daily");
    auto* near = behaviour<ProducingNearBugVegetationFucntion>(lure);
    ASSERT_TRUE(near);
    EXPECT_FALSE(near->producing_once_in_day());
    add_bug("beetle", PointF{5.0f, 5.0f});
    near->update(0.0f);
    near->update(5.0f);
    EXPECT_TRUE(lure->product_nodes().has_products());
    ASSERT_EQ(near->slots().size(), 1u);
    EXPECT_EQ(near->slots().front().product, "apple");
    EXPECT_FLOAT_EQ(near->slots().front().timer, 4.0f);
}

}  // namespace
