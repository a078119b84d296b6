// The farm day screen: the pause asked by the space bar waits for the tutorial's dialog;
// the farm, the ambient sounds and the day clock stand still under the game menu and the
// end-of-day panel; the day's end runs once and yields to a menu request of the same
// frame; the full-farm counter; Escape and the leave request; the skill-up notes; the
// farm's rectangles offered to the design-mode editor, and the day held while it is open.
#include "verdane/screens/day/game_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "kolta/xml/xml_node_reader.h"
#include "resources/visual_holders_manager.h"
#include "verdane/farm/farm.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/ridge.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/hud/item_stat_control.h"
#include "verdane/screens/between_days/ambient_audio_player.h"
#include "verdane/screens/day/continue_day_screen.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/screens/day/pause_screen.h"
#include "verdane/shop/change_capacity_rectangle_holder.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/progress/level_ups.h"
#include "verdane/game/state/game_session.h"

namespace {

using kolta::verdane::ContinueDayScreen;
using kolta::verdane::Farm;
using kolta::verdane::GameScreen;

class Base : public kolta::verdane::VDBasicScreen {
public:
    explicit Base(kolta::screens::ScreenSystem* system) : VDBasicScreen(system, "root/base", "base") {}
};

class GameScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout("<root/>", "<root/>", "<root/>");
        add_database("loc", "<root/>");
        add_database("ambients_farm_loc", "<root/>");
        farm = std::make_unique<Farm>(&game(), "loc");
        game().farm = farm.get();
        farm->set_day_timing(60.0f, 60.0f, 0.0f);
        farm->set_total_time(60.0f);
        farm->set_time_left(60.0f);
        farm->bug_arriver().set_no_bugs(1);
    }
    void TearDown() override {
        system().clear();
        screen.reset();
        game().farm = nullptr;
        farm.reset();
    }
    // The day under way: a base screen, then the game screen pushed over it.
    void start() {
        system().push(std::make_shared<Base>(&system()));
        frame();
        screen = std::make_shared<GameScreen>(host());
        system().push(screen);
        // Past the screen's opening fade, which holds the input back.
        run(0.3f);
        ASSERT_EQ(top_name(), "game_screen");
    }
    int count(const std::string& name) {
        int n = 0;
        for (const auto& s : system().screens())
            if (s->name() == name) ++n;
        return n;
    }
    void end_the_day() {
        farm->set_time_left(0.0f);
        frame();
    }

    std::unique_ptr<Farm> farm;
    std::shared_ptr<GameScreen> screen;
};

// A level the experience earns on the field waits for the day's end: the field coming back
// on top after a screen over it opens no skill-up or perks choice and takes no level.
TEST_F(GameScreenTest, ALevelEarnedOnTheFieldWaitsForTheDaysEnd) {
    auto user = std::make_shared<kolta::verdane::User>(L"Player", "1");
    kolta::screens::ScreenSystem screens;
    const std::string profiles = (std::filesystem::temp_directory_path() / ("vd_game_screen_" + std::to_string(::getpid()))).string();
    kolta::verdane::GameSession session{nullptr, &screens, profiles, profiles};
    session.set_user(user);
    session.BaseGameSession::set_user(user);
    game().set_session(&session);
    user->hero_exp_levels() = {100, 200, 300};
    user->add_hero_exp(150);
    ASSERT_TRUE(kolta::verdane::level_ups::hero_level_pending(game()));
    int opened = 0;
    const auto opener = [&opened](kolta::verdane::Game&, bool) {
        ++opened;
        return std::shared_ptr<kolta::screens::Screen>();
    };
    kolta::verdane::set_skill_up_screen_maker(opener);
    kolta::verdane::set_perks_screen_maker(opener);
    start();
    system().push_over(std::make_shared<Base>(&system()));
    run(0.3f);
    system().pop();
    run(0.3f);
    ASSERT_EQ(top_name(), "game_screen");
    EXPECT_EQ(opened, 0) << "no choice in the day";
    EXPECT_EQ(user->hero_level(), 0) << "the level waits";
    EXPECT_TRUE(kolta::verdane::level_ups::hero_level_pending(game()));
    kolta::verdane::set_skill_up_screen_maker(nullptr);
    kolta::verdane::set_perks_screen_maker(nullptr);
    system().clear();
    screen.reset();
    game().set_session(nullptr);
}

TEST_F(GameScreenTest, TheSpaceBarDuringATutorialDialogAsksForThePauseThatOpensOnlyAfterIt) {
    start();
    picture();
    EXPECT_TRUE(screen->drawn());
    fake_host().tutorials.dialog = true;
    key(32);
    EXPECT_TRUE(fake_host().focus_lost());
    frames(5);
    EXPECT_EQ(count("pause_screen"), 0);
    fake_host().tutorials.dialog = false;
    frames(3);
    EXPECT_EQ(top_name(), "pause_screen");
}

TEST_F(GameScreenTest, APauseAskedBeforeTheScreenComesBackOnceItHasDrawn) {
    system().push(std::make_shared<Base>(&system()));
    frame();
    fake_host().lost = true;
    screen = std::make_shared<GameScreen>(host());
    EXPECT_FALSE(fake_host().focus_lost());
    system().push(screen);
    run(0.3f);
    picture();
    frames(3);
    EXPECT_TRUE(screen->drawn());
    EXPECT_EQ(top_name(), "pause_screen");
}

TEST_F(GameScreenTest, UnderTheMenuAndTheEndOfDayPanelTheFarmAndItsClockStandStill) {
    start();
    const float before = farm->time_left();
    key(27);
    run(0.1f);
    ASSERT_EQ(top_name(), "game_menu_screen");
    ASSERT_TRUE(screen->game_menu_screen());
    const float day_time = farm->day_time();
    frames(20);
    EXPECT_EQ(farm->day_time(), day_time);
    EXPECT_LE(before - farm->time_left(), 0.1f);
    screen->game_menu_screen()->close_menu();
    frames(3);
    EXPECT_EQ(top_name(), "game_screen");
    EXPECT_FALSE(screen->game_menu_screen());
    frames(10);
    EXPECT_GT(farm->day_time(), day_time);

    end_the_day();
    ASSERT_TRUE(screen->continue_day_screen());
    frames(3);
    const float next_day_clock = farm->day_time();
    const float next_day_left = farm->time_left();
    frames(20);
    EXPECT_EQ(farm->day_time(), next_day_clock);
    EXPECT_EQ(farm->time_left(), next_day_left);
}

TEST_F(GameScreenTest, TheDayEndRunsOnceAndYieldsToAMenuRequestOfTheSameFrame) {
    game().stats = std::make_unique<kolta::verdane::ItemStatControl>(&game());
    start();
    farm->set_time_left(0.0f);
    game().stats->request_menu();
    frame();
    EXPECT_TRUE(screen->game_menu_screen());
    EXPECT_FALSE(screen->day_ended());
    EXPECT_FALSE(game().stats->menu_requested());
    frames(2);
    screen->game_menu_screen()->close_menu();
    frames(3);
    EXPECT_EQ(top_name(), "continue_day_screen");
    EXPECT_TRUE(screen->day_ended());
    EXPECT_EQ(count("continue_day_screen"), 1);
    EXPECT_EQ(game().cleanings, 1);
    EXPECT_EQ(std::count(game().parts.sounds.begin(), game().parts.sounds.end(), "data/sounds/day_end"), 1);
    // The panel is held: the next frames end no second day, even with the clock at 0.
    farm->set_time_left(0.0f);
    frames(5);
    EXPECT_EQ(game().cleanings, 1);
    EXPECT_EQ(count("continue_day_screen"), 1);
    game().stats.reset();
}

TEST_F(GameScreenTest, TheFullFarmCounterGoesAbsentZeroOneAndAnEmptyRidgeResetsIt) {
    ASSERT_TRUE(farm->not_installed_ridges().empty());
    while (farm->plant_vegetation(std::make_shared<farm_fakes::FakePlant>())) {
    }
    ASSERT_FALSE(farm->ridges().empty());
    start();
    auto& counters = game().user.parameters;
    const auto counter = [&]() -> std::string {
        const auto found = counters.find(kolta::verdane::kFullFarmCounter);
        return found == counters.end() ? "absent" : found->second;
    };
    EXPECT_EQ(counter(), "absent");
    const auto one_day = [&] {
        end_the_day();
        frames(3);
        ASSERT_TRUE(screen->continue_day_screen());
        // The panel's answer would pop the game screen: it goes away, the day screen stays.
        system().pop();
        frames(3);
        ASSERT_EQ(top_name(), "game_screen");
    };
    one_day();
    EXPECT_EQ(counter(), "0");
    one_day();
    EXPECT_EQ(counter(), "1");
    farm->ridges().front()->remove_vegetation();
    one_day();
    EXPECT_EQ(counter(), "0");
}

TEST_F(GameScreenTest, TheLeaveRequestPopsTheScreenWhenItIsOnTopAgain) {
    start();
    key(27);
    run(0.1f);
    ASSERT_EQ(top_name(), "game_menu_screen");
    screen->game_menu_screen()->leave_game();
    EXPECT_TRUE(fake_host().leaving());
    frames(4);
    EXPECT_EQ(top_name(), "base");
    EXPECT_EQ(fake_host().saves, 0);
}

TEST_F(GameScreenTest, ShownItPlaysTheGameListAndMakesTheFarmAmbient) {
    start();
    ASSERT_FALSE(fake_host().music.empty());
    EXPECT_EQ(fake_host().music.back(), "data/music/game_list.txt");
    ASSERT_NE(screen->ambient(), nullptr);
    EXPECT_EQ(screen->farm(), farm.get());
}

TEST_F(GameScreenTest, ALocationWithoutItsAmbientFilePlaysWithoutAmbientSounds) {
    add_database("bare", "<root/>");
    Farm bare(&game(), "bare");
    game().farm = &bare;
    std::shared_ptr<GameScreen> silent;
    ASSERT_NO_THROW(silent = std::make_shared<GameScreen>(host()));
    EXPECT_EQ(silent->ambient(), nullptr);
    silent.reset();
    game().farm = farm.get();
}

TEST_F(GameScreenTest, EarnedSkillAmountsGoToTheSkillsAndShowAsNotesOneAfterTheOther) {
    kolta::fw::xml::XmlNodeReader document;
    ASSERT_TRUE(document.load(scratch().write(
        "skills.xml", R"(<character><skills><might><l><attack k="0.1"/></l><l><attack k="0.1"/></l></might>)"
                      R"(</skills></character>)")));
    kolta::verdane::CharacterSkills skills(document);
    fake_host().character_skills = &skills;
    start();
    fake_host().skill_notes = {{"attack", 0.1f}, {"attack", 0.05f}};
    frame();
    const auto& notes = screen->skill_up_notes();
    ASSERT_EQ(notes.size(), 2u);
    // Each note applied its amount when it was made: the second starts where the first ends.
    EXPECT_FLOAT_EQ(notes.front()->level_before(), 0.0f);
    EXPECT_FLOAT_EQ(notes.front()->level_after(), 0.5f);
    EXPECT_FLOAT_EQ(notes.back()->level_before(), 0.5f);
    EXPECT_FLOAT_EQ(notes.back()->level_after(), 0.75f);
    EXPECT_FLOAT_EQ(skills.bonus_progress("attack"), 0.75f);
    EXPECT_EQ(notes.front()->get_parent(), &screen->control());
    EXPECT_EQ(notes.back()->get_parent(), nullptr);
    // Faded in, shown two seconds and faded out, the first gives way to the second.
    run(4.0f);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front()->get_parent(), &screen->control());
    EXPECT_FLOAT_EQ(notes.front()->level_before(), 0.5f);
    run(4.0f);
    EXPECT_TRUE(notes.empty());
    fake_host().character_skills = nullptr;
}

TEST_F(GameScreenTest, SkillAmountsWithoutThePlayersSkillsShowNoNote) {
    start();
    fake_host().skill_notes = {{"attack", 0.1f}};
    frame();
    EXPECT_TRUE(screen->skill_up_notes().empty());
    EXPECT_TRUE(fake_host().skill_notes.empty());
}

TEST_F(GameScreenTest, OnTopItOffersTheFarmsRectanglesToTheEditorAndCoveredItWithdrawsThem) {
    using kolta::verdane::ChangeCapacityRectanglePropertyHolder;
    using kolta::verdane::ObstacleRectanglePropertyHolder;
    using kolta::verdane::RidgeRectangleHolder;
    ObstacleRectanglePropertyHolder::set_current_location("loc");
    RidgeRectangleHolder::set_current_location("loc");
    ChangeCapacityRectanglePropertyHolder::set_current_location("loc");
    // The farm shop of an earlier test may have been dropped while on top.
    ObstacleRectanglePropertyHolder::set_shop_screen_active(false);
    RidgeRectangleHolder::set_shop_screen_active(false);
    ChangeCapacityRectanglePropertyHolder::set_on_shop_screen(false);
    ObstacleRectanglePropertyHolder obstacle("root/farm/obstacles/rph/fence", {0, 0}, {10, 10}, "loc");
    RidgeRectangleHolder ridge("root/farm/ridges/rph/ridge_1", {0, 0}, {10, 10}, "loc");
    ChangeCapacityRectanglePropertyHolder storage("root/farm/storage/level_1", "loc", "loc", {0, 0}, {10, 10});
    const auto offered = [&] {
        return std::vector<bool>{obstacle.is_visible(), ridge.is_visible(), storage.is_visible()};
    };
    EXPECT_EQ(offered(), std::vector<bool>(3, false));
    start();
    EXPECT_EQ(offered(), std::vector<bool>(3, true));
    key(27);
    run(0.1f);
    ASSERT_EQ(top_name(), "game_menu_screen");
    EXPECT_EQ(offered(), std::vector<bool>(3, false));
    screen->game_menu_screen()->close_menu();
    frames(3);
    ASSERT_EQ(top_name(), "game_screen");
    EXPECT_EQ(offered(), std::vector<bool>(3, true));
    system().pop();
    frames(3);
    ASSERT_EQ(top_name(), "base");
    EXPECT_EQ(offered(), std::vector<bool>(3, false));
    // A screen dropped with the stack while on top withdraws them as it goes.
    start();
    EXPECT_EQ(offered(), std::vector<bool>(3, true));
    system().clear();
    screen.reset();
    EXPECT_EQ(offered(), std::vector<bool>(3, false));
    ObstacleRectanglePropertyHolder::set_current_location("");
    RidgeRectangleHolder::set_current_location("");
    ChangeCapacityRectanglePropertyHolder::set_current_location("");
}

TEST_F(GameScreenTest, WhileTheDesignEditorIsOpenTheDayStandsStill) {
    start();
    kolta::fw::FwVisualHoldersManager editor;
    kolta::fw::FwVisualHoldersManager::set_instance(&editor);
    struct Unpublish {
        kolta::fw::FwVisualHoldersManager& editor;
        ~Unpublish() {
            editor.deactivate();
            kolta::fw::FwVisualHoldersManager::set_instance(nullptr);
        }
    } unpublish{editor};
    editor.activate();
    const float day_time = farm->day_time();
    farm->set_time_left(0.0f);
    frames(20);
    EXPECT_EQ(farm->day_time(), day_time);
    EXPECT_FALSE(screen->day_ended());
    editor.deactivate();
    frames(3);
    EXPECT_TRUE(screen->day_ended());
}

}  // namespace
