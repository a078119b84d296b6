#include <gtest/gtest.h>

#include "kolta/crt_rand.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "verdane/farm/effects_object.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/flying_product.h"
#include "verdane/hud/drop_product_controller.h"
#include "verdane/farm/ridge.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/shop/shop_services.h"
#include "verdane/vegetation/fakes.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace {

using namespace farm_fakes;

class FarmClicksTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        // The apple's click radius and experience.
        use_databases(R"(<root><products><apple exp="4"><apple radius="15"/></apple></products></root>)");
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        kolta::crt_srand(1);
    }
    std::shared_ptr<FakeBug> bug_at(float x, float y) {
        auto bug = std::dynamic_pointer_cast<FakeBug>(farm->add_bug("beetle", {static_cast<int>(x), static_cast<int>(y)}));
        EXPECT_TRUE(bug);
        return bug;
    }
    std::shared_ptr<DroppedItem> prize_at(const std::string& name, const PointI& p, int amount = 0) {
        auto prize = std::make_shared<DroppedItem>(name);
        prize->set_position(p);
        prize->set_value(amount);
        farm->prizes()[farm->way_map().occupy_area(p, 20)] = prize;
        return prize;
    }
    FlyingProduct& product_at(const PointF& p) {
        auto item = std::make_shared<Product>("apple", "loc");
        auto landed = std::make_shared<DropProductController>(p, rounded(p));
        landed->update(0.0f);
        FakePlant plant("apple_tree");
        FlyingProduct product(farm->way_map().occupy_area(rounded(p), 15), landed, item, plant);
        product.update_position();
        farm->add_flying_product(product);
        return farm->flying_products().back();
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
};

TEST_F(FarmClicksTest, ComboMultipliersFollowTheTable) {
    game.combos = {{3, 1.5f}, {5, 2.0f}};
    game.bonus.combo_attack_level = 1;
    auto bug = bug_at(100, 100);
    std::vector<float> multipliers;
    for (int i = 0; i < 5; ++i) farm->on_click({100, 100});
    for (const auto& [damage, m] : bug->hits) multipliers.push_back(m);
    EXPECT_EQ(multipliers, (std::vector<float>{1.0f, 1.0f, 1.5f, 1.5f, 2.0f}));
    EXPECT_EQ(game.listener.count("combo_attack"), 5);
    EXPECT_EQ(bug->combo_marks, 5);
}

TEST_F(FarmClicksTest, WithoutAComboLevelEveryHitResetsTheCombo) {
    game.combos = {{1, 3.0f}};
    auto bug = bug_at(100, 100);
    farm->on_click({100, 100});
    farm->on_click({100, 100});
    EXPECT_EQ(farm->combo_count(), 0);
    EXPECT_EQ(bug->combo_resets, 2);
    EXPECT_EQ(bug->hits.back().second, 1.0f);
}

TEST_F(FarmClicksTest, TheTargetZoneDecidesACombo) {
    game.bonus.combo_attack_level = 1;
    auto bug = bug_at(100, 100);
    bug->zone = true;
    // The zone's box: from (100 - 20 - 5, 100 - 20 - 5), 10 + 1 * 2 + 5 wide.
    farm->on_click({88, 88});
    EXPECT_EQ(farm->combo_count(), 1);
    farm->on_click({110, 110});
    EXPECT_EQ(farm->combo_count(), 0);
}

TEST_F(FarmClicksTest, ACriticalHitIgnoresTheCombo) {
    game.combos = {{1, 5.0f}};
    game.bonus.combo_attack_level = 1;
    game.bonus.critical_hero = 2.0f;
    auto bug = bug_at(100, 100);
    farm->on_click({100, 100});
    ASSERT_EQ(bug->hits.size(), 1u);
    EXPECT_EQ(bug->hits[0], (std::pair<float, float>{100.0f, 1.0f}));
    EXPECT_EQ(game.listener.count("critial_attack"), 1);
}

TEST_F(FarmClicksTest, StrengthComesFromSkillsBonusAndWeapon) {
    game.skills = {{"attack", 2.0f}, {"attack_specific_beetle", 1.5f}};
    game.bonus.hero_attack = 0.5f;
    game.weapon_factor = 2.0f;
    auto bug = bug_at(100, 100);
    farm->on_click({100, 100});
    EXPECT_FLOAT_EQ(bug->hits[0].first, 9.0f);
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/bug_stick_hit");
}

TEST_F(FarmClicksTest, OverlappingBugsClickTheFirstAndShowTheLast) {
    auto first = bug_at(100, 100);
    auto last = bug_at(105, 100);
    farm->on_click({102, 100});
    EXPECT_EQ(first->hits.size(), 1u);
    EXPECT_TRUE(last->hits.empty());
    EXPECT_EQ(farm->cursor_kind({102, 100}), 6);
    EXPECT_TRUE(farm->bug_hover_seen());
    // The last bug decides the cursor: not attackable there, but in its ring.
    last->life = 0.0f;
    first->life = 0.0f;
    EXPECT_EQ(farm->cursor_kind({102, 100}), 0);
    farm->set_enticing_mode(true, 100.0f);
    first->life = 10.0f;
    EXPECT_EQ(farm->cursor_kind({150, 100}), 12);
}

TEST_F(FarmClicksTest, StunTimesTakeTheirBonus) {
    game.bonus.hero_stun_time = 0.5f;
    game.bonus.hero_stun = 2.0f;
    auto bug = bug_at(100, 100);
    farm->load_common_properties();
    farm->on_click({100, 100});
    EXPECT_EQ(bug->stun_time(), 1.5f);
    EXPECT_EQ(game.listener.count("perk_stun"), 1);
}

TEST_F(FarmClicksTest, ManualWorkOffLeavesItemsPrizesBossHelperAndWell) {
    farm->set_manual_work_enabled(false);
    auto bug = bug_at(100, 100);
    auto& product = product_at({300, 300});
    auto plant = std::make_shared<FakePlant>();
    farm->plant_vegetation(plant);
    farm->on_click({100, 100});
    farm->on_click({300, 300});
    farm->on_click(plant->ridge()->position());
    EXPECT_TRUE(bug->hits.empty());
    EXPECT_FALSE(product.product()->gathered());
    EXPECT_EQ(plant->clicks, 0);
    EXPECT_EQ(farm->cursor_kind({300, 300}), 0);

    prize_at("coins", {600, 600});
    farm->on_click({600, 600});
    EXPECT_EQ(game.listener.count("gather_prize_item"), 1);

    FakeHelper helper;
    helper.can_select = true;
    game.helper_ = &helper;
    EXPECT_EQ(farm->cursor_kind({505, 500}), 4);
    farm->on_click({505, 500});
    EXPECT_EQ(helper.selects, 1);

    farm->set_boss_bug("queen");
    farm->on_click({10, 10});
    EXPECT_EQ(std::dynamic_pointer_cast<FakeBoss>(farm->boss_bug())->hits.size(), 1u);
    farm->set_boss_bug("");
    EXPECT_FALSE(farm->boss_bug());

    game.helper_ = nullptr;
    // A full well of 3 units over a tank with room pours on a click.
    set_shop_animation_source([](const std::string& path) -> std::shared_ptr<kolta::fw::a3d::Animation> {
        if (path.find("well_1.a3d") == std::string::npos) return nullptr;
        return make_sample_plant_animation(50, 50, "well.png");
    });
    WellObj::LevelData tank_level;
    tank_level.max_capacity = 10;
    farm->water_storage().set_level_data(1, tank_level);
    WellObj::LevelData well_level;
    well_level.position = {900, 0};
    well_level.box_width = 50;
    well_level.box_height = 50;
    // Drawn from its position to the right and down: the clicks' box.
    well_level.hit_width = 50;
    well_level.hit_height = 50;
    well_level.max_capacity = 3;
    farm->well().set_level_data(1, well_level);
    farm->well().set_level(1);
    farm->well().settings(1).fill_time = 1.0f;
    farm->well().set_timers(1.0f, 0.0f);
    EXPECT_EQ(farm->cursor_kind({910, 10}), 2);
    farm->on_click({910, 10});
    EXPECT_EQ(farm->inventory_manager().items_count(Water()), 3);
    EXPECT_EQ(farm->well().available_water(), 0);
    EXPECT_EQ(farm->cursor_kind({910, 10}), 0);
    set_shop_animation_source(nullptr);
}

TEST_F(FarmClicksTest, AProductIsGatheredUnlessTheStorageIsFull) {
    auto& product = product_at({300, 300});
    auto item = product.product();
    auto bug = bug_at(300, 300);
    ProductStorageObj::LevelData storage_level;
    storage_level.max_capacity = 20;
    farm->product_storage().set_level_data(1, storage_level);
    ASSERT_EQ(farm->product_capacity(), 20);
    for (int i = 0; i < farm->product_capacity(); ++i) farm->inventory_manager().add(std::make_shared<Product>("pear", "loc"));
    farm->on_click({300, 300});
    EXPECT_FALSE(item->gathered());
    EXPECT_EQ(bug->hits.size(), 1u) << "a full storage lets the click through";
    farm->inventory_manager().remove(Product("pear", "loc"), farm->product_capacity());
    EXPECT_EQ(farm->cursor_kind({300, 300}), 2);
    farm->on_click({300, 300});
    EXPECT_TRUE(item->gathered());
    EXPECT_TRUE(farm->flying_products().empty());
    EXPECT_EQ(game.exp, 0) << "the hint layer credits the gather, once";
    EXPECT_EQ(game.listener.count("gather_product"), 1);
    EXPECT_EQ(farm->inventory_manager().items_count(Product("apple", "loc")), 1);
    EXPECT_EQ(farm->way_map().areas_count(), 0u);
}

TEST_F(FarmClicksTest, AWaterPrizeStaysWhenNothingTakesItsWater) {
    for (int i = 0; i < farm->water_capacity(); ++i) farm->inventory_manager().add(std::make_shared<Water>());
    prize_at("water_small", {600, 600}, 5);
    farm->on_click({600, 600});
    farm->on_click({600, 600});
    EXPECT_EQ(farm->prizes().size(), 1u);
    EXPECT_EQ(game.listener.count("gather_prize_item"), 0) << "paid once it is gathered, not at every click";
    EXPECT_EQ(game.listener.count("no_room_water"), 2);
    auto plant = std::make_shared<FakePlant>();
    plant->hungry = true;
    farm->plant_vegetation(plant);
    farm->on_click({600, 600});
    EXPECT_TRUE(farm->prizes().empty());
    EXPECT_EQ(plant->water, 5);
    EXPECT_EQ(game.listener.count("gather_prize_item"), 1);
}

TEST_F(FarmClicksTest, AWhistleWithinASecondDoesNothing) {
    FakeHelper helper;
    game.helper_ = &helper;
    farm->on_context_press();
    farm->on_context_press();
    EXPECT_EQ(helper.whistles, 1);
}

TEST_F(FarmClicksTest, AThirstyHelperTakesWaterOrComplains) {
    FakeHelper helper;
    helper.thirsty = true;
    game.helper_ = &helper;
    EXPECT_EQ(farm->cursor_kind({500, 500}), 10);
    farm->on_click({500, 500});
    EXPECT_EQ(game.listener.count("no_water_helper"), 1);
    farm->inventory_manager().add(std::make_shared<Water>());
    farm->on_click({500, 500});
    EXPECT_EQ(helper.refills, 1);
    EXPECT_EQ(farm->inventory_manager().items_count(Water()), 0);
}

TEST_F(FarmClicksTest, WaterEffectsStartAtATankSlotWithinItsRecords) {
    WaterStorageObj::LevelData first;
    first.position = {0, 10};
    first.dimensions = {20, 10};
    first.max_capacity = 5;
    WaterStorageObj::LevelData second = first;
    second.position = {100, 10};
    second.dimensions = {40, 10};
    farm->water_storage().set_level_data(1, first);
    farm->water_storage().set_level_data(2, second);
    farm->water_storage().set_level(2);
    // Without water the first level is where water comes from.
    farm->water_effect_to({500, 500});
    EXPECT_EQ(farm->effects().back()->path().start(), (PointF{10, 10}));
    // Water flies into the level in which the count ends.
    for (int i = 0; i < 7; ++i) farm->inventory_manager().add(std::make_shared<Water>());
    farm->water_effect_from({500, 500});
    EXPECT_EQ(farm->effects().back()->path().end(), (PointF{120, 10}));
    EXPECT_EQ(farm->effects().back()->kind(), "water");
    farm->set_time_left(0.01f);
    farm->update(0.1f);
    EXPECT_TRUE(farm->effects().empty()) << "the end of the day empties them";
}

TEST_F(FarmClicksTest, PlantsTakeClicksAndShowTheirCursor) {
    auto plant = std::make_shared<FakePlant>();
    farm->plant_vegetation(plant);
    const PointI at = plant->ridge()->position();
    EXPECT_EQ(farm->cursor_kind(at), 8);
    farm->on_click(at);
    EXPECT_EQ(plant->clicks, 1);
}

// A plant thirsty after ten seconds.
const char* const watering_log_kinds = R"(<root><vegetations>
  <leaf hunger_min="20" hunger_max="20" functions="normal"/>
</vegetations></root>)";

class FarmWateringLogTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        register_farm_classes();
        register_vegetation_classes();
        kolta::crt_srand(11);
        use_databases(watering_log_kinds);
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        // One bed from (100, 100), 50 x 50.
        farm->ridges().clear();
        auto bed = std::make_shared<Ridge>(PointI{100, 100}, SizeI{50, 50},
                                           std::make_shared<Obstacle>(PointI{}, SizeI{}), "", farm.get());
        bed->set_installed(true);
        farm->add_ridge(bed);
    }

    vegetation_fakes::RecordingHost host;
    FakeGame game;
    std::unique_ptr<Farm> farm;
};

// A day is followed from the outside by the log: it names the plant that turns thirsty
// (at its ridge's centre) and tells a click that waters it from one that finds the tank
// empty.
TEST_F(FarmWateringLogTest, TheLogNamesAThirstyPlantAndTheClickThatWatersIt) {
    auto plant = std::make_shared<Vegetation>();
    plant->init_kind("leaf", "loc");
    plant->create_functions();
    ASSERT_TRUE(farm->plant_vegetation(plant));
    ASSERT_TRUE(plant->ridge());
    const PointI centre = plant->ridge()->center_position();
    kolta::testing::CapturedLog log("farm_watering_log.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
        farm->on_click({120, 120});
        for (int i = 0; i < 40 && !plant->is_hungry(); ++i) plant->update(1.0f);
        ASSERT_TRUE(plant->is_hungry());
        plant->update(1.0f);
        farm->on_click({120, 120});
        EXPECT_TRUE(plant->is_hungry()) << "no water in the tank";
        game.add_item(std::make_shared<Water>());
        farm->on_click({121, 122});
        EXPECT_FALSE(plant->is_hungry());
        log.stream().flush();
    }
    EXPECT_EQ(log.text(), "Farm: the plant at (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) +
                              ") wants water\n"
                              "Farm: the plant at (120, 120) took the click\n"
                              "Farm: the plant at (121, 122) was watered\n");
}

}  // namespace
