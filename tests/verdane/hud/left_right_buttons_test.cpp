// The stat panel's corners: the day buttons charge in 30 s and only then fire or gather;
// the fire and the gather magic walk the bugs, prizes and items of the press, not the
// lists they change; the shop buttons follow the marks; the quest button's glow.
#include "verdane/hud/left_right_buttons.h"

#include <gtest/gtest.h>

#include "verdane/hud/hud_screens.h"
#include "verdane/hud/tank_farm_fixture.h"
#include "verdane/quests/quests_info.h"
#include "verdane/shop/shop_services.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::CornerHost;
using kolta::verdane::LeftButtonsControl;
using kolta::verdane::RightButtonsControl;

class TestRight : public RightButtonsControl {
public:
    using RightButtonsControl::RightButtonsControl;
    bool fire = true;
    bool gather = true;

protected:
    bool fire_enabled() const override { return fire; }
    bool gather_magic_enabled() const override { return gather; }
};

// A bug whose death takes it off the field and hatches a young one there.
class HatchingBug : public FakeBug {
public:
    using FakeBug::FakeBug;
    bool hit(float damage, float multiplier, bool by_companion) override {
        FakeBug::hit(damage, multiplier, by_companion);
        Farm* f = farm;
        auto& bugs = f->bugs();
        bugs.remove_if([this](const std::shared_ptr<Bug>& b) { return b.get() == this; });
        bugs.push_back(std::make_shared<FakeBug>("young", PointF{10.0f, 10.0f}, f));
        return true;
    }
    Farm* farm = nullptr;
};

class CornersTest : public TankFarmTest {
protected:
    void SetUp() override {
        TankFarmTest::SetUp();
        game.helper_ = &helper;
        host.mode = [this] { return mode; };
    }
    void run(RightButtonsControl& corner, float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.5f) corner.on_update(0.5f);
    }
    std::shared_ptr<DroppedItem> prize(const std::string& name, const PointI& p, int value = 0) {
        auto made = std::make_shared<DroppedItem>(name);
        made->set_position(p);
        made->set_value(value);
        farm->prizes()[farm->way_map().occupy_area(p, 20)] = made;
        return made;
    }
    void drop(std::shared_ptr<FieldItem> item, const PointI& p) {
        item->set_position(p);
        farm->dropped_items()[farm->way_map().occupy_area(p, 10)] = std::move(item);
    }

    FakeHelper helper;
    kolta::fw::Control panel;
    int mode = 2;
    CornerHost host;
};

TEST_F(CornersTest, TheDayButtonsChargeInThirtySecondsAndOnlyThenWork) {
    TestRight corner(panel, "root/stat", &game, host);
    auto bug = std::dynamic_pointer_cast<FakeBug>(farm->add_bug("beetle", {100, 100}));
    ASSERT_TRUE(bug);
    run(corner, 29.5f);
    EXPECT_FALSE(corner.fire_progress().is_finished());
    corner.on_fire_click();
    EXPECT_TRUE(bug->hits.empty()) << "a press before the charge is full does nothing";
    run(corner, 0.5f);
    EXPECT_TRUE(corner.fire_progress().is_finished());
    EXPECT_TRUE(corner.gather_progress().is_finished());
    EXPECT_FLOAT_EQ(game.tamsel_fire_timer(), 30.0f);
    const float life = bug->Bug::life();
    corner.on_fire_click();
    ASSERT_EQ(bug->hits.size(), 1u);
    EXPECT_EQ(bug->hits.front(), std::make_pair(life, 1.0f)) << "the whole life at once";
    EXPECT_EQ(game.tamsel_fire_timer(), 0.0f);
    EXPECT_FALSE(corner.fire_progress().is_finished());
    // Nothing lies ready: the gather magic keeps its charge.
    corner.on_gather_click();
    EXPECT_TRUE(corner.gather_progress().is_finished());
    EXPECT_FLOAT_EQ(game.gather_magic_timer(), 30.0f);
}

TEST_F(CornersTest, TheFireHitsEveryBugOfThePressOnceWhileDeathsChangeTheList) {
    TestRight corner(panel, "root/stat", &game, host);
    std::vector<std::shared_ptr<HatchingBug>> bugs;
    for (int i = 0; i < 3; ++i) {
        auto bug = std::make_shared<HatchingBug>("beetle", PointF{100.0f * (i + 1), 100.0f}, farm.get());
        bug->farm = farm.get();
        farm->bugs().push_back(bug);
        bugs.push_back(bug);
    }
    run(corner, 30.0f);
    corner.on_fire_click();
    for (const auto& bug : bugs) EXPECT_EQ(bug->hits.size(), 1u);
    ASSERT_EQ(farm->bugs().size(), 3u);
    for (const auto& left : farm->bugs()) EXPECT_EQ(left->name(), "young") << "the young were not in the press";
}

TEST_F(CornersTest, TheGatherMagicTakesPrizesAndItemsByPerkLevelUntilTheStorageIsFull) {
    TestRight corner(panel, "root/stat", &game, host);
    game.bonus.gather_magic_level = 3;
    prize("coins_small", {500, 500});
    prize("coins_big", {600, 500});
    ProductStorageObj::LevelData storage;
    storage.max_capacity = 1;
    farm->product_storage().set_level_data(1, storage);
    drop(std::make_shared<QuestItem>("key", "loc"), {100, 300});
    drop(std::make_shared<DroppedBugItem>("wing", "loc"), {200, 300});
    drop(std::make_shared<DroppedBugItem>("wing", "loc"), {300, 300});
    drop(std::make_shared<QuestItem>("ring", "loc"), {400, 300});
    run(corner, 30.0f);
    corner.on_gather_click();
    EXPECT_TRUE(farm->prizes().empty());
    EXPECT_EQ(game.listener.count("gather_prize_item"), 2);
    EXPECT_EQ(game.listener.count("gather_quest_item"), 1);
    EXPECT_EQ(game.listener.count("gather_dropped_bug_item"), 1);
    ASSERT_EQ(farm->dropped_items().size(), 2u) << "the full storage ended the pass at the second wing";
    EXPECT_EQ(farm->dropped_items().rbegin()->second->name(), "ring");
    EXPECT_EQ(game.gather_magic_timer(), 0.0f);
    EXPECT_EQ(farm->controllers().size(), 3u) << "two prizes and one wing fly off";
}

TEST_F(CornersTest, InTheShopTheMarksDecide) {
    mode = 1;
    TestRight corner(panel, "root/stat", &game, host);
    const struct {
        bool no_water, no_sale, visible, water_on, sell_on;
    } cases[] = {{false, false, true, true, false},
                 {true, false, true, false, false},
                 {true, true, false, false, false}};
    for (const auto& c : cases) {
        c.no_water ? game.set_mark("cant_buy_water") : game.reset_mark("cant_buy_water");
        c.no_sale ? game.set_mark("cant_sell_items") : game.reset_mark("cant_sell_items");
        corner.on_update(0.0f);
        EXPECT_EQ(corner.wants_visible(), c.visible);
        EXPECT_EQ(corner.buy_water_button().is_enabled(), c.water_on);
        EXPECT_EQ(corner.sell_button().is_enabled(), c.sell_on) << "nothing to sell";
        EXPECT_FALSE(corner.fire_button().is_visible());
    }
    mode = 2;
    corner.fire = corner.gather = false;
    corner.on_update(0.0f);
    EXPECT_FALSE(corner.wants_visible()) << "no companion fire and no gather magic";
}

TEST_F(CornersTest, TheQuestButtonGlowsWithNewsUntilPressed) {
    int opened = 0;
    host.show_quest_screen = [&] { ++opened; };
    LeftButtonsControl corner(panel, "root/stat", &game, host);
    EXPECT_FALSE(corner.quest_highlight().is_visible());
    game.quests_info().set_has_new_quest(true);
    corner.on_update(0.0f);
    EXPECT_TRUE(corner.quest_highlight().is_visible());
    corner.on_quest_click();
    EXPECT_FALSE(corner.quest_highlight().is_visible());
    EXPECT_FALSE(game.quests_info().has_new_quest());
    EXPECT_EQ(opened, 1);
}

}  // namespace
