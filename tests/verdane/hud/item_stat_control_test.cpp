// The stat panel: its modes, when it shows over other screens, and its set-up by the
// farm's day.
#include "verdane/hud/item_stat_control.h"

#include <gtest/gtest.h>

#include "verdane/farm/farm_data_fixture.h"
#include "verdane/hud/flying_text_control.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::ItemStatControl;

class TestStats : public ItemStatControl {
public:
    using ItemStatControl::ItemStatControl;
    std::string top;
    bool on_top = true;

protected:
    std::string top_screen_name() const override { return top; }
    bool on_top_screen() const override { return on_top; }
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

}  // namespace
