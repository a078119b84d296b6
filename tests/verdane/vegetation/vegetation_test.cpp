// A plant on a ridge: its kind, saved record, water, upgrade and life machines, clicks and
// hover, with a recording host in place of the running game's hub.
#include "verdane/vegetation/vegetation.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/crt_rand.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/vegetation/plant_fixture.h"
#include "verdane/vegetation/vegetation_function.h"

namespace {

using namespace farm_fakes;
using namespace vegetation_fakes;

const char* const kinds = R"(<root><vegetations>
  <rose life="10" hunger_min="20" hunger_max="20" upgrade_time_min="30" upgrade_time_max="30"
        upgrade_to_vegetation="big_rose" functions="normal" price_sell="5" price_buy="7">
    <nodes nodes_count="2"><node_1 available_products="3"><product_1 product="apple" probability="1"/>
      <product_2 product="pear" probability="3"/><product_3 product="plum" probability="0"/></node_1></nodes>
    <products available_products="1"><product_1 product="apple"/></products>
  </rose>
  <weed life="4" hunger_min="10" hunger_max="10" degrade_to_vegetation="rose" functions="normal"/>
  <twin upgrade_to_vegetation="rose; weed" upgrade_time_min="0" upgrade_time_max="0"/>
  <big_rose functions="normal"/>
</vegetations>
<products><apple radius="30" orientation_min="-10" orientation_max="10"/></products>
<locations><loc><farm><ridges><ridge_1 position="100; 100" dimensions="50; 50"/></ridges></farm></loc></locations>
</root>)";

class VegetationTest : public PlantTest {
protected:
    void SetUp() override { set_up(kinds, 3, SizeI{50, 50}); }
};

TEST_F(VegetationTest, AKindBringsItsSettingsAndItsBehaviours) {
    auto rose = plant("rose");
    EXPECT_EQ(rose->life(), 10.0f);
    EXPECT_EQ(rose->upgrade_period(), 30.0f);
    EXPECT_EQ(rose->upgrade_time(), 30.0f);
    EXPECT_EQ(rose->upgrade_cost(), 14) << "twice the kind's own buy price";
    EXPECT_EQ(rose->sell_price(), 5);
    ASSERT_EQ(rose->behaviours().size(), 1u);
    EXPECT_EQ(rose->state(), "normal");
    ASSERT_TRUE(rose->state_renderer());
    EXPECT_EQ(rose->product_nodes().node_count(), 2);
    // Without the key, "normal; producing".
    Vegetation bare;
    bare.init_kind("no_such_kind", "loc");
    EXPECT_EQ(bare.functions(), "normal; producing");
    auto copy = std::dynamic_pointer_cast<Vegetation>(rose->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "rose");
    EXPECT_EQ(copy->life(), 10.0f);
}

TEST_F(VegetationTest, ThePlantRoundTripsByteForByteWithItsProductsAndBehaviours) {
    auto rose = plant("rose");
    rose->add_product("apple", 1);
    rose->update(1.0f);
    const std::string bytes = saved(rose);
    auto back = loaded(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "rose");
    EXPECT_EQ(back->water_left(), rose->water_left());
    EXPECT_EQ(back->upgrade_time(), rose->upgrade_time());
    ASSERT_EQ(back->behaviours().size(), 1u);
    EXPECT_EQ(back->behaviours().front()->vegetation(), back.get());
    EXPECT_EQ(back->renderers().size(), 1u);
    ASSERT_EQ(back->product_nodes().slots().size(), 2u);
    ASSERT_TRUE(back->product_nodes().slots()[1]);
    EXPECT_EQ(back->product_nodes().slots()[1], back->product_nodes().products().front());
    EXPECT_EQ(back->product_nodes().node_states()[1].index, 1);
    EXPECT_EQ(saved(back), bytes);
}

TEST_F(VegetationTest, APlainBehaviourIsSavedAndReadBackByItsClassName) {
    auto rose = plant("rose");
    rose->add_function(std::make_shared<VegetationFunction>(rose.get()));
    const std::string bytes = saved(rose);
    EXPECT_NE(bytes.find("class kolta::verdane::VegetationFunction"), std::string::npos);
    auto back = loaded(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->behaviours().size(), 2u);
    const auto& plain = *back->behaviours().back();
    EXPECT_EQ(typeid(plain), typeid(VegetationFunction));
    EXPECT_EQ(plain.vegetation(), back.get());
    EXPECT_EQ(saved(back), bytes);
}

TEST_F(VegetationTest, WaterRestartsIsWantedPouredAndRunsDry) {
    auto rose = plant("rose");
    rose->update(0.1f);
    EXPECT_EQ(host.events, (std::vector<std::string>{"poured 0"}));
    EXPECT_EQ(rose->water_period(), 20.0f);
    rose->update(9.0f);
    EXPECT_FALSE(rose->is_hungry());
    rose->update(1.0f);
    EXPECT_TRUE(rose->is_hungry());
    EXPECT_EQ(host.events.back(), "want_water");
    // Less than two seconds left: the dying sound loops until the plant is watered.
    rose->update(8.5f);
    EXPECT_EQ(host.sounds.back(), "data/sounds/vegetation_hunger");
    rose->update(0.1f);
    EXPECT_EQ(host.sounds.back(), "data/sounds/die_vegetation");
    rose->pour(1, false);
    EXPECT_FALSE(rose->is_hungry());
    EXPECT_EQ(host.sounds.back(), "data/sounds/vegetation_pour");
    rose->update(0.1f);
    EXPECT_EQ(host.events.back(), "poured 1");
    // Run dry without a degrade target: dried at once, dead with its line the update after.
    rose->update(25.0f);
    EXPECT_EQ(host.events.back(), "dried");
    EXPECT_FALSE(rose->is_dead());
    rose->update(0.1f);
    EXPECT_TRUE(rose->is_dead());
    EXPECT_EQ(host.lines, (std::vector<std::string>{"vegetation_dried&name=rose"}));
}

TEST_F(VegetationTest, NoThirstModeHoldsTheTimerAndRainWatersInstead) {
    auto rose = plant("rose");
    rose->update(0.1f);
    rose->update(11.0f);
    ASSERT_TRUE(rose->is_hungry());
    farm->set_no_want_water_flowers_mode(true);
    const float left = rose->water_left();
    rose->update(5.0f);
    EXPECT_EQ(rose->water_left(), left);
    EXPECT_TRUE(rose->is_hungry());
}

TEST_F(VegetationTest, AttacksKillDegradeAndReportTheFullDamage) {
    auto rose = plant("rose");
    rose->environment_effect()[1] = 0.5f;
    rose->attack(4.0f);
    EXPECT_EQ(rose->life(), 8.0f);
    EXPECT_EQ(host.events.back(), "attacked 4");
    rose->attack(100.0f);
    EXPECT_TRUE(rose->is_dead());
    EXPECT_EQ(host.lines.back(), "vegetation_killed&name=rose");
    EXPECT_EQ(host.events.back(), "killed");

    auto weed = plant("weed");
    weed->attack(10.0f);
    EXPECT_FALSE(weed->is_dead());
    EXPECT_EQ(host.lines.back(), "vegetation_degrade&name=weed");
    std::string kind;
    EXPECT_TRUE(weed->take_degrade(kind));
    EXPECT_EQ(kind, "rose");
    EXPECT_FALSE(weed->take_degrade(kind));
}

TEST_F(VegetationTest, UpgradesBecomeReadyOrWaitForAChoice) {
    auto rose = plant("rose");
    rose->add_product("pear", 0);
    // Exactly -1 left means no timer: 32 s, not 31, run it out.
    rose->update(32.0f);
    EXPECT_TRUE(rose->upgrade_ready());
    EXPECT_EQ(rose->kept_products(), (std::list<std::string>{"pear"}));
    EXPECT_EQ(rose->upgrade_progress(), 1.0f);
    EXPECT_EQ(rose->upgrade_cost(), 1) << "never below 1";
    std::string kind;
    ASSERT_TRUE(rose->take_upgrade(kind));
    EXPECT_EQ(kind, "big_rose");

    auto twin = plant("twin");
    twin->update(0.1f);
    EXPECT_TRUE(twin->upgrade_choice());
    EXPECT_FALSE(twin->take_upgrade(kind));
    twin->choose_upgrade(2);
    EXPECT_FALSE(twin->take_upgrade(kind));
    twin->choose_upgrade(1);
    ASSERT_TRUE(twin->take_upgrade(kind));
    EXPECT_EQ(kind, "weed");
    // A period of 0 is all progress, not a division by zero.
    EXPECT_EQ(twin->upgrade_period(), 0.0f);
    EXPECT_EQ(twin->upgrade_progress(), 1.0f);
}

TEST_F(VegetationTest, TheUpgradeOnPourBonusMakesTheUpgradeReadyNextUpdate) {
    host.bonuses["percent_upgrade_veg_on_pour_hero"] = 1.0f;
    auto rose = plant("rose");
    rose->update(0.1f);
    rose->update(11.0f);
    ASSERT_TRUE(rose->is_hungry());
    rose->pour(1, false);
    EXPECT_EQ(host.events.back(), "upgrade_on_pour");
    rose->update(0.1f);
    EXPECT_TRUE(rose->upgrade_ready());
}

TEST_F(VegetationTest, HoverClearsAt25PixelsAndSetsAt24) {
    auto rose = plant("rose");
    const PointI centre = ridge->center_position();
    rose->update_hover({centre.x + 24, centre.y}, *ridge);
    EXPECT_TRUE(rose->hover());
    EXPECT_EQ(rose->highlight(), 1.0f);
    rose->update_hover({centre.x + 25, centre.y}, *ridge);
    EXPECT_FALSE(rose->hover());
}

TEST_F(VegetationTest, AClickWatersFromTheInventoryAndAFullTankStopsTheRefill) {
    auto rose = plant("rose");
    rose->update(0.1f);
    rose->update(11.0f);
    ASSERT_TRUE(rose->is_hungry());
    const PointI inside{110, 110};
    // No water: the no-water event and nothing else.
    EXPECT_TRUE(rose->on_click(inside, *ridge, game));
    EXPECT_EQ(host.events.back(), "no_water");
    EXPECT_TRUE(rose->is_hungry());
    EXPECT_EQ(rose->cursor_at(inside, *ridge, game), 0);

    game.add_item(std::make_shared<Water>());
    EXPECT_EQ(rose->cursor_at(inside, *ridge, game), 5);
    // With "cant_buy_water" the tank fills again; an add that brings nothing ends it.
    host.marks.insert("cant_buy_water");
    host.adds_raise = false;
    EXPECT_TRUE(rose->on_click(inside, *ridge, game));
    EXPECT_FALSE(rose->is_hungry());
    EXPECT_EQ(host.water_adds, 1);
    EXPECT_EQ(host.water_count(&game), 0);
}

}  // namespace
