// A trophy the player earns between farm days shows on the place the player is at: the
// map, the town, the farm shop and the bouquet shop each open the trophy's screen over
// themselves once they are on top and no screen command waits, and post its usage event.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "verdane/bouquets/trophy.h"
#include "verdane/bouquets/trophy_award.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/hud/hud_services.h"
#include "verdane/screens/between_days/bouquets_screen.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/between_days/shop_screen_farm.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/shop/shop_services.h"

namespace {

using namespace kolta::verdane;

class NamedScreen : public VDBasicScreen {
public:
    NamedScreen(kolta::screens::ScreenSystem* system, const std::string& name) : VDBasicScreen(system, "root/" + name, name) {}
};

class BetweenDaysTrophyTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout("<root/>", "<root/>", "<root/>");
        add_database("trophy", R"(<root><trophies trophys="florist">
            <florist max_level="1" enabled="true">
              <level_1 condtions="bouquet_selled"><bouquet_selled count="3"/></level_1>
            </florist></trophies></root>)");
        for (const char* id : {"location_1", "ambients_town_location_1", "ambients_farm_location_1"})
            add_database(id, "<root/>");
        user = std::make_shared<User>(L"Player", "1");
        session.set_user(user);
        session.BaseGameSession::set_user(user);
        game().set_session(&session);
        game().set_current_location("location_1");
        game().enable_town("location_1");
        game().enable_farm("location_1");
        farm = std::make_shared<Farm>(&game(), "location_1");
        game().set_farm("location_1", farm);
        game().farm = farm.get();
        set_shop_statistics(&shop_posted.statistics);
        set_trophy_screen_factory([this](Game& g, const std::shared_ptr<Trophy>& trophy) {
            trophy->level_up(g);
            return std::make_shared<NamedScreen>(&system(), "trophy_screen");
        });
    }
    void TearDown() override {
        system().clear();
        set_trophy_screen_factory(nullptr);
        set_shop_statistics(nullptr);
        game().farm = nullptr;
        game().set_session(nullptr);
        std::filesystem::remove_all(profiles);
    }

    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_between_days_trophy_" + std::to_string(::getpid()))).string();
    GameSession session{nullptr, nullptr, profiles, profiles};
    std::shared_ptr<User> user;
    std::shared_ptr<Farm> farm;
    farm_fakes::RecordingStatistics shop_posted;
    // The bouquets the profile has sold: three reach the florist's first level.
    void sold(int count) { game().user.parameters["bouquet_selled"] = std::to_string(count); }
};

TEST_F(BetweenDaysTrophyTest, TheMapTheTownAndBothShopsShowATrophyJustEarned) {
    struct Place {
        const char* name;
        std::function<std::shared_ptr<kolta::screens::Screen>()> make;
    };
    const Place places[] = {
        {kGlobalMapScreenName,
         [this] { return std::make_shared<GlobalMapScreen>(host(), std::vector<std::string>{"location_1"}); }},
        {kTownScreenName, [this] { return std::make_shared<TownScreen>(host(), nullptr, nullptr); }},
        {kShopScreenFarmName, [this] { return std::make_shared<ShopScreenFarm>(host(), nullptr); }},
        {kBouquetsScreenName, [this] { return std::make_shared<BouquetsScreen>(host(), *farm); }},
    };
    for (const Place& place : places) {
        system().clear();
        run(0.1f);
        for (const auto& trophy : user->trophies().trophies()) trophy->set_level(0);
        sold(0);
        const std::size_t posted_before = shop_posted.lines().size();
        system().push(place.make());
        run(0.6f);
        ASSERT_EQ(top_name(), place.name);
        sold(3);
        run(0.2f);
        EXPECT_EQ(top_name(), "trophy_screen") << place.name;
        const auto lines = shop_posted.lines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(posted_before), lines.end()),
                  std::vector<std::string>{"trophy&name=florist"})
            << place.name;
        system().pop();
        run(0.2f);
        EXPECT_EQ(top_name(), place.name) << "one level: nothing more to show";
    }
}

}  // namespace
