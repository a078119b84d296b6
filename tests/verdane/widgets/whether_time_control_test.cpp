// The weather slot of the game screen keeps the day's kind under its parent.
#include "verdane/widgets/whether_time_control.h"

#include <gtest/gtest.h>

#include "verdane/farm/farm_data_fixture.h"

namespace {

using kolta::verdane::WhetherTimeControl;

class WhetherTimeControlTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("lang.xml", "<root/>");
        register_database(kolta::fw::lang_property_manager_id, "lang.xml");
    }
};

TEST_F(WhetherTimeControlTest, KeepsTheKindUnderItsParent) {
    kolta::fw::Control screen;
    WhetherTimeControl weather(&screen, "root/game_screen/whether_time_ctrl", "location_1");
    EXPECT_EQ(weather.get_parent(), &screen);
    EXPECT_EQ(weather.get_path(), "root/game_screen/whether_time_ctrl");
    EXPECT_EQ(weather.location(), "location_1");
    EXPECT_EQ(weather.weather(), 0);
    for (int kind : {2, 2, 1, 0}) {
        weather.set_weather(kind);
        EXPECT_EQ(weather.weather(), kind);
    }
    WhetherTimeControl alone(nullptr, "root/game_screen/whether_time_ctrl", "location_1");
    EXPECT_EQ(alone.get_parent(), nullptr);
    weather.detach();
}

}  // namespace
