#include <gtest/gtest.h>

#include "verdane/bouquets/decoration.h"
#include "verdane/farm/fakes.h"
#include "verdane/farm/ridge.h"

namespace {

using namespace farm_fakes;

class FarmRidgesTest : public ::testing::Test {
protected:
    void SetUp() override {
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
    }
    std::shared_ptr<Ridge> ridge(int x) {
        return std::make_shared<Ridge>(PointI{x, 100}, SizeI{50, 50}, std::make_shared<Obstacle>(PointI{}, SizeI{}), "",
                                       farm.get());
    }

    FakeGame game;
    std::unique_ptr<Farm> farm;
};

TEST_F(FarmRidgesTest, SetRidgesKeepsPlantedRidgesFirst) {
    // Five ridges: r0 (empty), r1 (planted), r2 (planted) installed; r3 (planted) spare;
    // r4 (empty) for sale.
    farm->ridges().clear();
    std::vector<std::shared_ptr<Ridge>> r;
    for (int i = 0; i < 5; ++i) r.push_back(ridge(i * 60));
    std::vector<std::shared_ptr<FakePlant>> plants;
    for (int i : {1, 2, 3}) {
        plants.push_back(std::make_shared<FakePlant>());
        r[i]->set_vegetation(plants.back());
    }
    for (int i : {0, 1, 2}) {
        r[i]->set_installed(true);
        farm->add_ridge(r[i]);
    }
    farm->spare_ridges().push_back(r[3]);
    farm->not_installed_ridges().push_back(r[4]);

    farm->set_ridges(6, 0);
    EXPECT_EQ(farm->ridges().size(), 3u) << "too many asked: nothing changes";

    farm->set_ridges(2, 1);
    EXPECT_EQ(std::vector<std::shared_ptr<Ridge>>(farm->ridges().begin(), farm->ridges().end()),
              (std::vector<std::shared_ptr<Ridge>>{r[1], r[2]}));
    EXPECT_EQ(std::vector<std::shared_ptr<Ridge>>(farm->not_installed_ridges().begin(), farm->not_installed_ridges().end()),
              (std::vector<std::shared_ptr<Ridge>>{r[0]}));
    EXPECT_EQ(std::vector<std::shared_ptr<Ridge>>(farm->spare_ridges().begin(), farm->spare_ridges().end()),
              (std::vector<std::shared_ptr<Ridge>>{r[3], r[4]}));
    EXPECT_FALSE(r[3]->vegetation());
    EXPECT_TRUE(plants[2]->is_removed());
    EXPECT_FALSE(plants[0]->is_removed());
    EXPECT_FALSE(r[0]->is_installed());
    EXPECT_GE(game.cleanings, 1);
}

TEST_F(FarmRidgesTest, PlantingFindsAnEmptyBedOrFails) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(farm->plant_vegetation(std::make_shared<FakePlant>()));
    EXPECT_EQ(farm->planted_ridges_count(), 3);
    EXPECT_FALSE(farm->has_empty_ridge());
    EXPECT_FALSE(farm->plant_vegetation(std::make_shared<FakePlant>()));
    farm->ridges().front()->vegetation()->mark_removed();
    EXPECT_TRUE(farm->has_free_or_gone_ridge());
    EXPECT_TRUE(farm->plant_vegetation(std::make_shared<FakePlant>()));
}

TEST_F(FarmRidgesTest, BuyingMovesARidgeFromSale) {
    auto bought = ridge(300);
    farm->not_installed_ridges().push_back(bought);
    farm->buy_ridge(bought);
    EXPECT_TRUE(bought->is_installed());
    EXPECT_TRUE(farm->not_installed_ridges().empty());
    EXPECT_EQ(farm->ridges().back(), bought);
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/ridge_install");
    farm->buy_ridge(bought);
    EXPECT_EQ(farm->ridges().size(), 4u);
}

TEST_F(FarmRidgesTest, QualityAddsPlantsBuildingsAndTheIncrease) {
    farm->plant_vegetation(std::make_shared<FakePlant>());
    farm->set_quality_increse(3);
    farm->add_to_quality_increse(2);
    EXPECT_EQ(farm->quality(), 10);
    EXPECT_EQ(farm->update_max_quality(), 10);
    farm->set_quality_increse(0);
    EXPECT_EQ(farm->update_max_quality(), 10);
}

TEST_F(FarmRidgesTest, DecorationsAndTheirBonuses) {
    auto fountain = std::make_shared<Decoration>("fountain", 2);
    fountain->set_bonuses(1, {{"life_veg_per_add", 0.5f}, {"no_such_bonus", 9.0f}});
    fountain->set_bonuses(2, {{"life_veg_per_add", 0.25f}, {"hungry_multipler", 1.0f}});
    farm->decorations().push_back(fountain);
    EXPECT_EQ(farm->decoration_level("fountain"), 0);
    EXPECT_EQ(farm->decoration_level("pond"), -1);
    EXPECT_EQ(farm->decoration_level(""), -1);
    farm->set_decoration_level("fountain", 3);
    EXPECT_EQ(farm->decoration_level("fountain"), 0) << "above the maximum: ignored";
    farm->set_decoration_level("fountain", 1);
    EXPECT_FLOAT_EQ(farm->bonuses()->life_veg_per_add, 0.5f);
    fountain->set_level(2, nullptr);
    farm->recompute_bonuses();
    EXPECT_FLOAT_EQ(farm->bonuses()->life_veg_per_add, 0.75f);
    EXPECT_FLOAT_EQ(farm->bonuses()->hungry_multipler, 1.0f);
    EXPECT_FLOAT_EQ(farm->bonuses()->bug_speed_per_take, 0.0f);
    // The well can still take a level.
    farm->well().set_level_data(1, WellObj::LevelData{});
    EXPECT_FALSE(farm->fully_upgraded());
}

TEST_F(FarmRidgesTest, FullyUpgradedWaitsForEveryRidgeForSale) {
    farm->well().set_level(1);
    EXPECT_TRUE(farm->fully_upgraded());
    farm->not_installed_ridges().push_back(ridge(0));
    EXPECT_FALSE(farm->fully_upgraded());
}

TEST_F(FarmRidgesTest, BuyableVegetationList) {
    farm->enable_buy_vegetation("a");
    farm->enable_buy_vegetation("b");
    farm->enable_buy_vegetation("a");
    EXPECT_EQ(farm->buy_vegetation_set(), (std::list<std::string>{"b", "a"}));
    farm->disable_buy_vegetation("b");
    EXPECT_EQ(farm->buy_vegetation_set(), (std::list<std::string>{"a"}));
    farm->clear_buy_vegetation_set();
    EXPECT_TRUE(farm->buy_vegetation_set().empty());
}

TEST_F(FarmRidgesTest, DeadAnimationListAddsAndRemovesNames) {
    farm->add_dead_anim_disabled_bugs("a; b");
    farm->remove_dead_anim_disabled_bugs("a");
    EXPECT_EQ(farm->dead_anim_disabled_bugs(), (std::set<std::string>{"b"}));
    EXPECT_TRUE(farm->dead_anim_disabled("b"));
}

}  // namespace

namespace {

using namespace farm_fakes;

TEST_F(FarmRidgesTest, BouquetOrdersAndTheirTargets) {
    EXPECT_EQ(farm->bouquet_targets_count(), 4);
    game.bonus.extra_bouquets = 2;
    EXPECT_EQ(farm->bouquet_targets_count(), 6) << "the game's targets count without a change to the farm";
    farm->add_bouquet(std::make_shared<Bouquet>("point_1"));
    farm->add_bouquet(std::make_shared<Bouquet>("point_2"));
    EXPECT_EQ(farm->bouquets_count(), 2);
    EXPECT_EQ(farm->bouquet(1).control_name(), "point_2");
    try {
        farm->bouquet(2);
        ADD_FAILURE() << "an index past the orders must fail";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }
    EXPECT_FALSE(farm->has_bouquet_items());
    farm->bouquets()[0]->add_place(std::make_shared<ProductBouquetItem>(std::make_shared<Product>("apple", "loc")));
    EXPECT_FALSE(farm->has_bouquet_items()) << "a place that holds nothing";
    farm->bouquets()[0]->place_item(0, farm->bouquets()[0]->place(0).request);
    EXPECT_TRUE(farm->has_bouquet_items());
    farm->remove_bouquet("point_1");
    EXPECT_EQ(farm->bouquets_count(), 1);
}

}  // namespace
