// The award step the town, shop and map screens run every frame: the first ready trophy
// opens its screen over the calling screen only while that screen is on top and no screen
// command is queued; a trophy meeting two levels shows two screens in turn.
#include "verdane/bouquets/trophy_award.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "kolta/screens/screen_system.h"
#include "verdane/bouquets/trophy.h"
#include "verdane/bouquets/trophy_manager.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/hud/hud_services.h"
#include "verdane/shop/shop_services.h"

namespace {

using namespace kolta::verdane;

class NamedScreen : public kolta::screens::Screen {
public:
    explicit NamedScreen(const std::string& name) { set_name(name); }
};

class TrophyAwardTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("common.xml", "<root/>");
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        write_file("trophy.xml", R"(<root><trophies trophys="bug_hunter">
            <bug_hunter max_level="2" enabled="true">
              <level_1 condtions="bug_killed"><bug_killed count="10"/></level_1>
              <level_2 condtions="bug_killed"><bug_killed count="20"/></level_2>
            </bug_hunter></trophies></root>)");
        register_database("trophy", "trophy.xml");
        user = std::make_shared<User>(L"Player", "1");
        session.set_user(user);
        session.BaseGameSession::set_user(user);
        game = std::make_unique<Game>("champing");
        game->set_session(&session);
        set_shop_statistics(&posted.statistics);
        set_trophy_screen_factory([this](Game& g, const std::shared_ptr<Trophy>& trophy) {
            // The trophy screen raises the trophy as it is made.
            trophy->level_up(g);
            made.push_back(trophy->name() + " " + std::to_string(trophy->level()));
            return std::make_shared<NamedScreen>("trophy_screen");
        });
        caller = std::make_shared<NamedScreen>("town_screen");
        screens.push(caller);
        screens.calculate();
    }
    void TearDown() override {
        screens.clear();
        set_trophy_screen_factory(nullptr);
        set_shop_statistics(nullptr);
        game.reset();
        std::filesystem::remove_all(profiles);
        FarmDataTest::TearDown();
    }
    void kill_bugs(int count) { game->user_properties()->parameters["bug_killed"] = std::to_string(count); }
    Trophy& hunter() { return *user->trophies().trophies().at(0); }

    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_trophy_award_" + std::to_string(::getpid()))).string();
    kolta::screens::ScreenSystem screens;
    GameSession session{nullptr, &screens, profiles, profiles};
    std::shared_ptr<User> user;
    std::unique_ptr<Game> game;
    farm_fakes::RecordingStatistics posted;
    std::vector<std::string> made;
    std::shared_ptr<NamedScreen> caller;
};

TEST_F(TrophyAwardTest, NothingOpensWhileACommandIsQueuedOrAnotherScreenIsOnTop) {
    ASSERT_EQ(user->trophies().trophies().size(), 1u);
    EXPECT_FALSE(show_ready_trophy(*caller, *game)) << "no trophy is ready";
    kill_bugs(10);
    screens.push_over(std::make_shared<NamedScreen>("shop"));
    EXPECT_FALSE(show_ready_trophy(*caller, *game)) << "a push is queued";
    screens.calculate();
    EXPECT_FALSE(show_ready_trophy(*caller, *game)) << "the shop covers the caller";
    screens.pop();
    EXPECT_FALSE(show_ready_trophy(*caller, *game)) << "a pop is queued";
    screens.calculate();
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(hunter().level(), 0);

    ASSERT_TRUE(show_ready_trophy(*caller, *game));
    EXPECT_EQ(made, (std::vector<std::string>{"bug_hunter 1"}));
    EXPECT_FALSE(show_ready_trophy(*caller, *game)) << "the trophy screen's push is still queued";
    screens.calculate();
    EXPECT_EQ(screens.top()->name(), "trophy_screen");
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"trophy&name=bug_hunter"}));
}

TEST_F(TrophyAwardTest, ATrophyMeetingTwoLevelsShowsTwoScreensInTurn) {
    kill_bugs(25);
    ASSERT_TRUE(show_ready_trophy(*caller, *game));
    screens.calculate();
    EXPECT_FALSE(show_ready_trophy(*caller, *game)) << "one level per step: the first screen is on top";
    screens.pop();
    screens.calculate();
    ASSERT_TRUE(show_ready_trophy(*caller, *game)) << "the next level once the player closed the first";
    screens.calculate();
    screens.pop();
    screens.calculate();
    EXPECT_FALSE(show_ready_trophy(*caller, *game)) << "the highest level is reached";
    EXPECT_EQ(made, (std::vector<std::string>{"bug_hunter 1", "bug_hunter 2"}));
    EXPECT_EQ(posted.lines(), (std::vector<std::string>{"trophy&name=bug_hunter", "trophy&name=bug_hunter"}));
}

}  // namespace
