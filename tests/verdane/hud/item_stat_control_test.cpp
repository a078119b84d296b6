// The stat panel: its modes, when it shows over other screens, and its set-up by the
// farm's day.
#include "verdane/hud/item_stat_control.h"

#include <gtest/gtest.h>

#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/controls/input.h"
#include "kolta/screens/screen_system.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/hud/flying_text_control.h"
#include "verdane/hud/hud_screens.h"
#include "verdane/hud/left_right_buttons.h"
#include "verdane/quests/quest_towns.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::ItemStatControl;

class TestStats : public ItemStatControl {
public:
    using ItemStatControl::ItemStatControl;
    std::string top;
    bool on_top = true;
    bool cheats = false;
    int texture_drops = 0;
    std::vector<std::string> debugger;

protected:
    std::string top_screen_name() const override { return top; }
    bool on_top_screen() const override { return on_top; }
    bool cheats_enabled() const override { return cheats; }
    void release_all_textures() override { ++texture_drops; }
    void debugger_output(const std::string& text) override { debugger.push_back(text); }
};

class ItemStatTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        use_databases("<root/>");
        write_file("lang.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
        auto panel = std::make_unique<TestStats>(&game);
        stats = panel.get();
        game.stats = std::move(panel);
    }
    void TearDown() override {
        game.stats.reset();
        FarmDataTest::TearDown();
    }

    FakeGame game;
    TestStats* stats = nullptr;
};

TEST_F(ItemStatTest, TheModeChoosesBetweenDayCounterAndTimer) {
    EXPECT_EQ(stats->mode(), 0);
    stats->on_update(0.0f);
    EXPECT_TRUE(stats->days_holder().is_visible());
    EXPECT_FALSE(stats->time_control().is_visible());
    stats->set_mode(2);
    stats->on_update(0.0f);
    EXPECT_FALSE(stats->days_holder().is_visible());
    EXPECT_TRUE(stats->time_control().is_visible());
}

TEST_F(ItemStatTest, ThePanelShowsOnlyOnItsScreenOrUnderTheFarmsOwnScreens) {
    const struct {
        bool on_top;
        const char* top;
        bool shown;
    } cases[] = {{true, "game_screen", true},        {false, "level_up_screen", false},
                 {false, "buy_water_screen", true},  {false, "vegetaion_buy_screen", true},
                 {false, "sell_vegetation_screen", true}, {false, "", false}};
    for (const auto& c : cases) {
        stats->on_top = c.on_top;
        stats->top = c.top;
        stats->on_update(0.0f);
        EXPECT_EQ(stats->shown(), c.shown) << c.top;
    }
}

TEST_F(ItemStatTest, TheFarmsDayPutsThePanelOnItsScreenInDayMode) {
    kolta::fw::Control screen;
    Farm farm(&game, "loc");
    game.farm = &farm;
    farm.set_time_left(7.0f);
    farm.update_weather(&screen);
    EXPECT_EQ(stats->get_parent(), &screen);
    EXPECT_EQ(stats->mode(), 2);
    EXPECT_EQ(game.flying_text_control()->get_parent(), stats);
    farm.release_field_control();
}

TEST_F(ItemStatTest, TheCornersFollowTheModeAndHideUnderTheFarmsOwnScreens) {
    // Mode 0 (the town): no right corner.
    stats->on_update(0.0f);
    EXPECT_TRUE(stats->left_buttons().is_visible());
    EXPECT_FALSE(stats->right_buttons().is_visible());
    EXPECT_EQ(stats->left_buttons().get_parent(), stats);
    EXPECT_EQ(stats->right_buttons().get_parent(), stats);

    // The farm shop: the right corner shows while it has something to offer.
    stats->set_mode(1);
    stats->right_buttons().on_update(0.0f);
    stats->on_update(0.0f);
    EXPECT_TRUE(stats->right_buttons().is_visible());
    game.set_mark("cant_buy_water");
    game.set_mark("cant_sell_items");
    stats->right_buttons().on_update(0.0f);
    stats->on_update(0.0f);
    EXPECT_FALSE(stats->right_buttons().is_visible());

    // Over the farm, the water purchase hides both corners but not the panel.
    stats->on_top = false;
    stats->top = "buy_water_screen";
    stats->on_update(0.0f);
    EXPECT_TRUE(stats->shown());
    EXPECT_FALSE(stats->left_buttons().is_visible());
    EXPECT_FALSE(stats->right_buttons().is_visible());
    stats->on_top = true;
    stats->top = "game_screen";
    stats->on_update(0.0f);
    EXPECT_TRUE(stats->left_buttons().is_visible());
}

TEST_F(ItemStatTest, TheLeftCornerAsksThePanelForTheMenuAndTheQuestScreen) {
    int made = 0;
    kolta::verdane::set_quest_screen_factory([&made](kolta::verdane::Game&) {
        ++made;
        return std::shared_ptr<kolta::screens::Screen>();
    });
    stats->left_buttons().on_menu_click();
    EXPECT_TRUE(stats->menu_requested());
    stats->clear_menu_request();
    stats->left_buttons().on_quest_click();
    stats->left_buttons().on_quest_click();
    EXPECT_EQ(made, 2);
    kolta::verdane::set_quest_screen_factory({});
}

TEST_F(ItemStatTest, CheatKeysOnlyWithTheFlagAndNotAfterAnotherControl) {
    kolta::verdane::QuestHolders holders{{"q1", {"tom", "anna"}}, {"q2", {"anna", "bob"}}};
    kolta::verdane::set_quest_town_lookup(
        [&holders](kolta::verdane::Game&, const std::string& location) -> std::optional<kolta::verdane::QuestTown> {
            kolta::verdane::QuestTown town;
            town.location = location;
            town.holders = &holders;
            return town;
        });
    kolta::fw::Input input;
    auto press = [&](int code) {
        EXPECT_FALSE(stats->process_event(kolta::fw::KeyPressEvent(input, code)));
    };
    for (const int code : {'L', 'W'}) press(code);
    EXPECT_EQ(stats->texture_drops, 0);
    EXPECT_TRUE(stats->debugger.empty());

    stats->cheats = true;
    press('L');
    EXPECT_EQ(stats->texture_drops, 1);
    press('W');
    EXPECT_EQ(stats->debugger, std::vector<std::string>{"anna;bob;tom"});

    kolta::fw::KeyPressEvent taken(input, 'L');
    taken.set_processed_by(stats);
    stats->process_event(taken);
    EXPECT_EQ(stats->texture_drops, 1);
    kolta::verdane::set_quest_town_lookup({});
}

}  // namespace
