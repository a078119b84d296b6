#include <gtest/gtest.h>

#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/profiles/difficult_settings.h"

namespace {

using namespace farm_fakes;

class FarmDropsTest : public FarmDataTest {
protected:
    // Prize sets of the texts and weights, and prize settings of the common database.
    std::unique_ptr<Farm> make(const std::vector<std::pair<std::string, float>>& sets,
                               const std::string& prizes = "") {
        std::string text = "<root><locations><loc><farm><prizes_set prizes_count=\"" + std::to_string(sets.size()) + "\">";
        for (const auto& [names, weight] : sets)
            text += "<prize. prizes=\"" + names + "\" prize_k=\"" + std::to_string(weight) + "\"/>";
        text += "</prizes_set></farm></loc></locations><dropped_items>" + prizes + "</dropped_items></root>";
        use_databases(text);
        auto farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        return farm;
    }
    // The names of the prizes on the field, then clears it.
    static std::vector<std::string> take_prizes(Farm& farm) {
        std::vector<std::string> names;
        for (const auto& [id, prize] : farm.prizes()) {
            names.push_back(prize->name());
            farm.way_map().release_area(id);
        }
        farm.prizes().clear();
        return names;
    }

    FakeGame game;
};

TEST_F(FarmDropsTest, AnEmptySetOfWeightThreeDropsNothingThreeTimesInFour) {
    auto farm = make({{"", 3.0f}, {"a; b", 1.0f}});
    // r = 24574 / 32767 is just below three quarters, 24576 / 32767 just above.
    seed_for_first_draw(24574);
    farm->drop_prize(1.0f, {300, 300}, false);
    EXPECT_TRUE(take_prizes(*farm).empty());
    seed_for_first_draw(24576);
    farm->drop_prize(1.0f, {300, 300}, false);
    const auto dropped = take_prizes(*farm);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(dropped[0] == "a" || dropped[0] == "b");
    EXPECT_EQ(farm->prize_candidates(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(game.parts.sounds.back(), "data/sounds/drop_bug_prize");

    kolta::crt_srand(11);
    int nothing = 0;
    for (int i = 0; i < 2000; ++i) {
        farm->drop_prize(1.0f, {300, 300}, false);
        nothing += take_prizes(*farm).empty();
    }
    EXPECT_NEAR(nothing / 2000.0, 0.75, 0.04);
}

TEST_F(FarmDropsTest, ExtraPrizesDrawFromEverySet) {
    auto farm = make({{"", 3.0f}, {"a; b", 1.0f}});
    kolta::crt_srand(5);
    for (int i = 0; i < 50; ++i) {
        farm->drop_prize(1.0f, {300, 300}, true);
        const auto dropped = take_prizes(*farm);
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_TRUE(dropped[0] == "a" || dropped[0] == "b");
    }
}

TEST_F(FarmDropsTest, PrizesForOtherDifficultiesAreSkipped) {
    auto farm = make({{"a; b", 1.0f}}, R"(<a difficults="hardcore"/>)");
    kolta::crt_srand(3);
    for (int i = 0; i < 30; ++i) {
        farm->drop_prize(1.0f, {300, 300}, false);
        EXPECT_EQ(take_prizes(*farm), (std::vector<std::string>{"b"}));
    }
    game.difficulty_id = kDifficultHardcore;
    int a = 0;
    for (int i = 0; i < 30; ++i) {
        farm->drop_prize(1.0f, {300, 300}, false);
        a += take_prizes(*farm) == std::vector<std::string>{"a"};
    }
    EXPECT_GT(a, 0);
}

TEST_F(FarmDropsTest, DoublePrizesPutTwoOnTheField) {
    auto farm = make({{"a", 1.0f}});
    game.bonus.double_prizes = true;
    farm->drop_prize(1.0f, {300, 300}, false);
    EXPECT_EQ(take_prizes(*farm), (std::vector<std::string>{"a", "a"}));
}

TEST_F(FarmDropsTest, NoWaterPrizesWhilePlantsWantNoWater) {
    auto farm = make({{"water_small", 1.0f}});
    farm->set_no_want_water_flowers_mode(true);
    for (int i = 0; i < 10; ++i) farm->drop_prize(1.0f, {300, 300}, false);
    EXPECT_TRUE(take_prizes(*farm).empty());
}

TEST_F(FarmDropsTest, ABugItemOfChanceZeroFallsOnADrawOfZero) {
    auto farm = make({});
    seed_for_first_draw(1);
    farm->drop_bug_items({{"wing", 0.0f}}, {300, 300});
    EXPECT_TRUE(farm->dropped_items().empty());
    seed_for_first_draw(0);
    farm->drop_bug_items({{"wing", 0.0f}}, {300, 300});
    ASSERT_EQ(farm->dropped_items().size(), 1u);
    EXPECT_EQ(farm->dropped_items().begin()->second->name(), "wing");
    EXPECT_EQ(farm->dropped_items().begin()->second->kind(), "bug_item");
    EXPECT_EQ(farm->controllers().size(), 1u);
    farm->drop_bug_items({{"wing; claw", 1.0f}}, {300, 300});
    EXPECT_EQ(farm->dropped_items().size(), 3u);
}

TEST_F(FarmDropsTest, QuestItemsOnlyWhileWantedAndWhereThereIsRoom) {
    auto farm = make({});
    farm->drop_quest_items({"key", "key"}, {300, 300});
    EXPECT_TRUE(farm->dropped_items().empty());
    game.wanted["key"] = 1;
    game.parts.radius = 0;
    farm->drop_quest_items({"key"}, {300, 300});
    ASSERT_EQ(farm->dropped_items().size(), 1u);
    // Radius 0: only the bug's own cell, now taken.
    farm->drop_quest_items({"key"}, {300, 300});
    EXPECT_EQ(farm->dropped_items().size(), 1u);
    const WayMap::NodeIndex cell = farm->way_map().cell_of(300, 300);
    farm->controllers().update(8.0f);
    const auto& item = *farm->dropped_items().begin()->second;
    EXPECT_EQ(item.position(), farm->way_map().position_of(cell));
}

TEST_F(FarmDropsTest, ClickingADroppedBugItemGathersItUnlessTheStorageIsFull) {
    auto farm = make({});
    seed_for_first_draw(0);
    farm->drop_bug_items({{"wing", 1.0f}}, {300, 300});
    farm->controllers().update(1.0f);
    ASSERT_EQ(farm->dropped_items().size(), 1u);
    const PointI at = farm->dropped_items().begin()->second->position();
    EXPECT_EQ(farm->cursor_kind(at), 2);
    EXPECT_TRUE(farm->first_dropped_bug_item());
    ProductStorageObj::LevelData storage_level;
    storage_level.max_capacity = 20;
    farm->product_storage().set_level_data(1, storage_level);
    for (int i = 0; i < farm->product_capacity(); ++i) farm->inventory_manager().add(std::make_shared<Product>("pear", "loc"));
    farm->on_click(at);
    EXPECT_EQ(game.listener.count("no_room"), 1);
    EXPECT_EQ(farm->dropped_items().size(), 1u);
    farm->inventory_manager().remove(Product("pear", "loc"), farm->product_capacity());
    farm->on_click(at);
    EXPECT_TRUE(farm->dropped_items().empty());
    EXPECT_EQ(farm->inventory_manager().items_count(DroppedBugItem("wing", "loc")), 1);
    EXPECT_EQ(game.listener.count("gather_dropped_bug_item"), 1);
    farm->set_disable_grab_bug_item(true);
    farm->drop_bug_items({{"wing", 1.0f}}, {300, 300});
    farm->controllers().update(1.0f);
    const PointI again = farm->dropped_items().begin()->second->position();
    EXPECT_EQ(farm->cursor_kind(again), 0);
    farm->gather_dropped_bug_item(farm->dropped_items().begin()->first);
    EXPECT_EQ(farm->inventory_manager().items_count(DroppedBugItem("wing", "loc")), 2);
}

}  // namespace
