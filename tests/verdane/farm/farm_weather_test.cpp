#include <gtest/gtest.h>

#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/rain.h"
#include "verdane/hud/hint_layer.h"
#include "verdane/widgets/night_control.h"

namespace {

using namespace farm_fakes;

class FarmWeatherTest : public FarmDataTest {
protected:
    std::unique_ptr<Farm> make(const std::string& normal) {
        use_databases("<root><rain><loc><rain count_drops=\"40\"/><wheather><normal " + normal +
                      "/></wheather></loc></rain></root>");
        auto farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        return farm;
    }
    FakeGame game;
};

TEST_F(FarmWeatherTest, ACertainOrMissingChanceRainsEveryDay) {
    use_databases(R"(<root><rain><loc><wheather><normal koef_rain_be="1.0"/></wheather></loc></rain></root>)");
    Farm certain(&game, "loc");
    Farm missing(&game, "dry");
    for (unsigned seed = 1; seed < 50; ++seed) {
        for (Farm* farm : {&certain, &missing}) {
            kolta::crt_srand(seed);
            farm->update_weather(nullptr);
            EXPECT_TRUE(farm->rain_today()) << seed;
        }
    }
}

TEST_F(FarmWeatherTest, ANoChanceRainsOnlyOnADrawOfZero) {
    auto farm = make(R"(koef_rain_be="0")");
    kolta::crt_srand(seed_for_first_draw(5));
    farm->update_weather(nullptr);
    EXPECT_FALSE(farm->rain_today());
    kolta::crt_srand(seed_for_first_draw(0));
    farm->update_weather(nullptr);
    EXPECT_TRUE(farm->rain_today());
}

TEST_F(FarmWeatherTest, EqualBoundsGiveThatValueAndTheRainRunsItsCourse) {
    auto farm = make(R"(koef_rain_be="1" time_start_min_rain="2" time_start_max_rain="2" )"
                     R"(time_lenght_min_rain="3" time_lenght_max_rain="3")");
    farm->update_weather(nullptr);
    EXPECT_EQ(farm->rain_start_timer(), 2.0f);
    EXPECT_EQ(farm->rain_timer(), 3.0f);
    farm->update_rain(1.0f);
    EXPECT_FALSE(farm->rain_started());
    farm->update_rain(1.0f);
    EXPECT_TRUE(farm->rain_started());
    farm->update_rain(0.5f);
    EXPECT_TRUE(farm->is_raining());
    farm->update_rain(3.0f);
    EXPECT_FALSE(farm->rain_today());
    EXPECT_FALSE(farm->rain()->producing());
    // The end of the day leaves falling drops; the next preparation clears them.
    farm->set_time_left(0.1f);
    farm->update(0.2f);
    farm->rain()->start();
    farm->rain()->update(0.5f);
    EXPECT_GT(farm->rain()->drops_count(), 0);
    farm->begin_day();
    EXPECT_EQ(farm->rain()->drops_count(), 0);
    EXPECT_FALSE(farm->rain_started());
}

TEST_F(FarmWeatherTest, AttachingBuildsTheControlsByTheDayLoop) {
    auto farm = make("");
    farm->set_time_left(7.0f);
    farm->update_weather(nullptr);
    ASSERT_TRUE(farm->field_control());
    ASSERT_TRUE(farm->night_control());
    ASSERT_TRUE(farm->weather_control());
    EXPECT_EQ(game.stats, nullptr) << "no panel without the layout databases";
    farm->update(1.0f);
    EXPECT_EQ(farm->night_control()->time_left(), 6.0f);
    auto* display = farm->weather_control();
    farm->set_day_loop(true);
    farm->update_weather(nullptr);
    EXPECT_FALSE(farm->night_control());
    EXPECT_EQ(farm->weather_control(), display) << "the loop leaves the display as it was";
    farm->release_field_control();
    EXPECT_FALSE(farm->field_control());
}

TEST_F(FarmWeatherTest, HungryPlantsShowTheirHintAtAttachment) {
    auto farm = make("");
    auto plant = std::make_shared<FakePlant>();
    plant->hungry = true;
    farm->plant_vegetation(plant);
    farm->plant_vegetation(std::make_shared<FakePlant>());
    farm->update_weather(nullptr);
    EXPECT_EQ(farm->field_control()->hint_layer().impl().water_marks().size(), 1u);
}

TEST_F(FarmWeatherTest, TheWeatherKindPicksItsSettings) {
    use_databases(R"(<root><rain><loc><wheather><sun koef_rain_be="0.25"/></wheather></loc></rain></root>)");
    Farm farm(&game, "loc");
    farm.set_weather(1);
    farm.update_weather(nullptr);
    ASSERT_TRUE(farm.weather_properties());
    EXPECT_EQ(farm.weather_properties()->path(), "root/rain/loc/wheather/sun");
    farm.set_weather(7);
    farm.update_weather(nullptr);
    EXPECT_EQ(farm.weather_properties()->path(), "root/rain/loc/wheather/sun") << "an unknown kind keeps the holder";
}

}  // namespace
