// The day timer's ticks in the day's last seconds and its share of the day, and the day
// counter's first day.
#include "verdane/hud/stat_panels.h"

#include <gtest/gtest.h>

#include "kolta/fw/a3d/animation.h"
#include "kolta/fw/gui/text/string_spot.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/farm_animations.h"

namespace {

using namespace farm_fakes;
using kolta::verdane::DaysHolderControl;
using kolta::verdane::TimeControl;

// The controls read their layout from the language database.
class StatPanelTest : public FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("layout.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "layout.xml");
    }
};

class TimeControlTest : public StatPanelTest {
protected:
    void SetUp() override {
        StatPanelTest::SetUp();
        auto animation = std::make_shared<kolta::fw::a3d::Animation>();
        kolta::verdane::set_farm_animation_loader([animation](const std::string&) { return animation; });
        timer = std::make_unique<TimeControl>(parent, "root/game_screen/item_stat/time_control");
        timer->set_sound_player([this](const std::string& name) { ticks.push_back(name); });
    }
    void TearDown() override {
        timer.reset();
        kolta::verdane::clear_farm_animations();
        StatPanelTest::TearDown();
    }

    kolta::fw::Control parent;
    std::unique_ptr<TimeControl> timer;
    std::vector<std::string> ticks;
};

TEST_F(TimeControlTest, TheLastFiveSecondsTickOncePerWholeSecond) {
    timer->on_activate();
    ASSERT_TRUE(timer->has_render());
    std::vector<float> ticked_at;
    for (const float left : {6.0f, 5.0f, 4.9f, 4.2f, 3.99f, 3.5f}) {
        const auto before = ticks.size();
        timer->set_time_left(left);
        if (ticks.size() != before) ticked_at.push_back(left);
    }
    EXPECT_EQ(ticked_at, (std::vector<float>{4.9f, 3.99f}));
    EXPECT_EQ(ticks.back(), "data/sounds/tick");
}

TEST_F(TimeControlTest, AnInactiveTimerIgnoresTheTime) {
    timer->set_time_left(4.5f);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(timer->time_left(), 0.0f);
}

TEST_F(TimeControlTest, TheShareOfTheDayStaysWithinZeroAndOne) {
    timer->on_activate();
    const struct {
        float length, left, share;
    } cases[] = {{60.0f, 60.0f, 0.0f}, {60.0f, 15.0f, 0.75f}, {60.0f, 0.0f, 1.0f},
                 {0.0f, 10.0f, 0.0f}, {-5.0f, 1.0f, 0.0f},   {60.0f, -3.0f, 1.0f}};
    for (const auto& c : cases) {
        timer->set_day_length(c.length);
        timer->set_time_left(c.left);
        EXPECT_EQ(timer->day_fraction(), c.share) << c.length << " " << c.left;
    }
}

using DaysHolderTest = StatPanelTest;

TEST_F(DaysHolderTest, TheFirstDayShowsOne) {
    kolta::fw::Control parent;
    FakeGame game;
    DaysHolderControl days(parent, &game);
    EXPECT_EQ(days.shown_day(), -1);
    days.on_update(0.0f);
    ASSERT_EQ(game.Game::day(), 0);
    EXPECT_EQ(days.shown_day(), 1);
    EXPECT_EQ(days.day_text(), L"1");
}

// The number stands where the layout puts it, in its box beside the plate's calendar leaf.
TEST_F(DaysHolderTest, TheNumberTakesItsPlaceFromTheLayout) {
    write_file("layout.xml", R"(<root><days_holder><day_count position="44; 10" dimensions="68; 24"/></days_holder></root>)");
    register_database(kolta::fw::lang_property_manager_id, "layout.xml");
    kolta::fw::Control parent("root", kolta::fw::lang_property_manager_id);
    FakeGame game;
    DaysHolderControl days(parent, &game);
    days.on_update(0.0f);
    EXPECT_EQ(days.day_spot().get_rect().left, 44);
    EXPECT_EQ(days.day_spot().get_rect().top, 10);
    EXPECT_EQ(days.day_spot().get_dimensions(), std::make_pair(68, 24));
}

}  // namespace
