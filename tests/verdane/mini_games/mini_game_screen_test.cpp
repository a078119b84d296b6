// The mini-game screen: which control a name gets, when the skip button works, and what
// ending the game solved, skipped or left does to the game, the profile and the usage
// events.
#include "verdane/mini_games/mini_game_screen.h"

#include <gtest/gtest.h>

#include "fw_game/logic/action_dispatcher.h"
#include "kolta/fw/mini_games/default_mini_game_control.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/profiles/user.h"
#include "verdane/mini_games/mini_game_callback.h"
#include "verdane/screens/fakes.h"
#include "verdane/screens/menus/game_menu_screen.h"
#include "verdane/widgets/a3d_button_spot.h"
#include "verdane/widgets/farm_text_controls.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"

namespace {

using kolta::verdane::MiniGameScreen;

class MiniGameScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout("<root><debug/></root>", "<root/>", "<root/>");
        below = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(below);
        frame();
        fake_host().player = &player;
        game();
        dispatched_id = game().action_dispatcher().subscribe(
            kolta::verdane::custom_action_type(), [this](const kolta::fw_game::logic::BaseAction& action) {
                dispatched.push_back(static_cast<const kolta::verdane::NamedAction&>(action).properties.name);
            });
    }
    void TearDown() override { game().action_dispatcher().unsubscribe(dispatched_id); }

    // The mini games' settings, "<root><mini_games>...</mini_games></root>" around the text.
    void settings(const std::string& games) {
        add_database("mini_games", "<root><mini_games>" + games + "</mini_games></root>");
    }
    std::shared_ptr<MiniGameScreen> open(const std::string& name) {
        auto screen = std::make_shared<MiniGameScreen>(host(), name);
        system().push(screen);
        frame();
        return screen;
    }
    int count_posted(const std::string& text) const {
        const auto all = posted();
        return int(std::count(all.begin(), all.end(), text));
    }

    static constexpr const char* kActions =
        R"(<actions compleat_actions="set_mark;reset_mark"><set_mark name="done"/><reset_mark name="x"/></actions>)";

    std::shared_ptr<kolta::verdane::VDBasicScreen> below;
    kolta::verdane::User player{L"Ann", "ann"};
    std::vector<std::string> dispatched;
    int dispatched_id = -1;
};

TEST_F(MiniGameScreenTest, AnyOtherNameGetsTheDebugControl) {
    settings("");
    auto screen = open("flycatcher");
    EXPECT_NE(dynamic_cast<kolta::fw::mini_games::DefaultMiniGameControl*>(&screen->mini_game()), nullptr);
    EXPECT_EQ(top_name(), "mini_games_flycatcher");
    EXPECT_EQ(screen->resource_group(), "mini_game_flycatcher");
    EXPECT_EQ(count_posted("mini_game_flycatcher&action=start"), 1);
    EXPECT_EQ(fake_host().music.back(), "data/music/flycatcher_playlist");
}

TEST_F(MiniGameScreenTest, TheSkipButtonWaitsForItsCharge) {
    settings(R"(<slow/><quick skip_time="0.5"/>)");
    auto slow = open("slow");
    EXPECT_FLOAT_EQ(slow->skip_time(), 300.0f);
    EXPECT_NEAR(slow->skip_charge().remaining(), 300.0f, 0.05f);
    EXPECT_FALSE(slow->skip_usable());
    slow->skip();
    frame();
    EXPECT_FALSE(slow->skipped());
    EXPECT_FALSE(slow->finished()) << "a skip before the charge is full changes nothing";
    system().pop();
    frame();

    auto quick = open("quick");
    EXPECT_FALSE(quick->skip_usable());
    run(0.6f);
    EXPECT_TRUE(quick->skip_usable());
}

// The charge belongs to the running game: a screen built again for the same game (after
// the player left it, or after a load) goes on from what was charged, the charge waits
// under the game menu, and the game's end drops it.
TEST_F(MiniGameScreenTest, TheChargeGoesOnInTheNextScreenOfTheGameAndWaitsUnderTheMenu) {
    settings(R"(<game skip_time="30"/>)");
    auto screen = open("game");
    run(12.0f);
    EXPECT_NEAR(screen->skip_charge().remaining(), 18.0f, 0.1f);
    EXPECT_NEAR(game().mini_game_skip_charge("game"), 12.0f, 0.1f) << "the game keeps the charge for its saves";
    key(27);
    frames(3);
    ASSERT_TRUE(screen->game_menu());
    run(5.0f);
    EXPECT_NEAR(screen->skip_charge().remaining(), 18.0f, 0.1f) << "no charge while the game menu lies over it";
    dynamic_cast<kolta::verdane::GameMenuScreen&>(*screen->game_menu()).close_menu();
    frames(3);
    screen->callback().set_leave(true);
    frames(3);
    screen.reset();
    ASSERT_EQ(top_name(), "town_screen");

    screen = open("game");
    EXPECT_NEAR(screen->skip_charge().remaining(), 18.0f, 0.1f) << "the new screen starts where the last one was";
    EXPECT_FALSE(screen->skip_usable());
    run(18.1f);
    EXPECT_TRUE(screen->skip_usable());
    screen->skip();
    frames(3);
    EXPECT_FLOAT_EQ(game().mini_game_skip_charge("game"), 0.0f) << "a finished game leaves no charge behind";
}

// Beside the button, where the layout places them, words tell how long the charge still
// takes, in minutes and seconds rounded up, and then that the skip is ready.
TEST_F(MiniGameScreenTest, TheWordsBesideTheButtonTellTheChargeUntilItIsReady) {
    use_layout("<root><debug/></root>",
               R"(<root><mini_games><game><skip_words position="700; 720" dimensions="200; 26"/></game>)"
               R"(<plain/></mini_games></root>)",
               R"(<root><mini_games skip_charging="Skip in %time%" skip_ready="Skip is ready"/></root>)");
    settings(R"(<game skip_time="65"/><plain skip_time="65"/>)");
    auto screen = open("game");
    ASSERT_NE(screen->skip_words(), nullptr);
    EXPECT_EQ(screen->skip_words()->get_text(), L"Skip in 1:05");
    run(0.5f);
    EXPECT_EQ(screen->skip_words()->get_text(), L"Skip in 1:05") << "rounded up";
    run(5.0f);
    EXPECT_EQ(screen->skip_words()->get_text(), L"Skip in 1:00");
    run(51.0f);
    EXPECT_EQ(screen->skip_words()->get_text(), L"Skip in 0:09");
    run(9.1f);
    EXPECT_EQ(screen->skip_words()->get_text(), L"Skip is ready");
    EXPECT_TRUE(screen->skip_usable());
    screen->skip();
    frames(3);
    EXPECT_FALSE(screen->skip_words()->is_visible()) << "nothing is left to skip";
    run(MiniGameScreen::kWonSeconds + 0.1f);
    frames(3);
    EXPECT_EQ(open("plain")->skip_words(), nullptr) << "no words where the layout has no place for them";
}

TEST_F(MiniGameScreenTest, ZeroTimeFastSkipOrACompletedRecordMakeTheSkipUsableAtOnce) {
    settings(R"(<zero skip_time="0"/><done/><plain/>)");
    player.complete_mini_game("done");
    EXPECT_TRUE(open("zero")->skip_usable());
    system().pop();
    frame();
    EXPECT_TRUE(open("done")->skip_usable());
    system().pop();
    frame();
    EXPECT_FALSE(open("plain")->skip_usable());
    system().pop();
    frame();
    use_layout(R"(<root><debug mini_game_fast_skip="true"/></root>)", "<root/>", "<root/>");
    settings(R"(<plain/>)");
    EXPECT_TRUE(open("plain")->skip_usable());
}

TEST_F(MiniGameScreenTest, SkippingMarksRunsTheActionsOnceAndLeavesTheProfile) {
    settings(std::string(R"(<game skip_time="0">)") + kActions + "</game>");
    auto screen = open("game");
    ASSERT_EQ(screen->completion_actions().size(), 2u);
    screen->skip();
    frames(5);
    EXPECT_TRUE(game().have_mark("game_skipped"));
    EXPECT_EQ(dispatched, (std::vector<std::string>{"set_mark", "reset_mark"}));
    EXPECT_FALSE(player.is_mini_game_completed("game"));
    EXPECT_EQ(count_posted("mini_game_game&action=skip"), 1);
    run(MiniGameScreen::kWonSeconds + 0.1f);
    EXPECT_EQ(top_name(), "town_screen") << "a finished game removes its screen";
}

TEST_F(MiniGameScreenTest, CompletingRecordsTheGameAndRunsTheActionsExactlyOnce) {
    settings(std::string("<game>") + kActions + "</game>");
    auto screen = open("game");
    screen->callback().set_complete(true);
    frame();
    screen->on_calculate();
    frames(3);
    EXPECT_EQ(dispatched.size(), 2u);
    EXPECT_TRUE(player.is_mini_game_completed("game"));
    EXPECT_FALSE(game().have_mark("game_skipped"));
    run(MiniGameScreen::kWonSeconds + 0.1f);
    EXPECT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(top_name(), "town_screen");
}

// A solved game stays on show a moment, so that the player sees it end, before its screen
// goes; a left game goes at once.
TEST_F(MiniGameScreenTest, ASolvedGameStaysOnShowAMomentALeftOneGoesAtOnce) {
    settings(std::string("<game>") + kActions + "</game>");
    auto screen = open("game");
    screen->callback().set_complete(true);
    frames(3);
    EXPECT_TRUE(screen->finished());
    EXPECT_EQ(dispatched.size(), 2u) << "the actions run as the game is solved";
    run(MiniGameScreen::kWonSeconds - 0.3f);
    EXPECT_EQ(top_name(), "mini_games_game") << "still on show";
    run(0.5f);
    EXPECT_EQ(top_name(), "town_screen");
    EXPECT_EQ(dispatched.size(), 2u);

    screen = open("game");
    screen->callback().set_leave(true);
    frames(3);
    EXPECT_EQ(top_name(), "town_screen");
}

TEST_F(MiniGameScreenTest, LeavingRunsNothingAndRecordsNothing) {
    settings(std::string("<game>") + kActions + "</game>");
    auto screen = open("game");
    screen->callback().set_leave(true);
    frames(3);
    EXPECT_TRUE(screen->finished());
    EXPECT_TRUE(dispatched.empty());
    EXPECT_FALSE(player.is_mini_game_completed("game"));
    EXPECT_EQ(top_name(), "town_screen");
}

// A fly-catcher of one way and one wanted bug.
constexpr const char* kFlyCatcher =
    R"(<flycathcer play_list="" count_ways="1"><bug_way_1 bug_names="fly" count_bugs="2" )"
    R"(start_point_name="a" end_point_name="b"><a position="100; 400" linked_points="b"/>)"
    R"(<b position="150; 400"/></bug_way_1><want_control count_levels="1"><level_1 count="1"/>)"
    "</want_control></flycathcer>";

// What the information channel got while action ran.
template <class Action>
std::string logged(const std::string& name, Action action) {
    kolta::testing::CapturedLog log(name);
    {
        kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
        action();
    }
    return log.text();
}

// Each way out of a mini game writes its one line, and the running game keeps the game
// open only while it may come back.
TEST_F(MiniGameScreenTest, EachEndIsLoggedOnceAndClosesTheOpenGame) {
    settings(std::string("<game skip_time=\"0\">") + kActions + "</game>" +
             kFlyCatcher);
    struct Case {
        const char* name;
        int end;  // 0 completed, 1 skipped, 2 left
        const char* line;
    } cases[] = {{"game", 0, "Mini games: game won\n"},
                 {"game", 1, "Mini games: game skipped\n"},
                 {"game", 2, "Mini games: game left\n"},
                 {"flycathcer", 2, "Mini games: flycathcer left\n"}};
    int n = 0;
    for (const Case& c : cases) {
        std::shared_ptr<MiniGameScreen> screen;
        const std::string text = logged("mini_game_end_" + std::to_string(++n) + ".log", [&] {
            screen = open(c.name);
            EXPECT_EQ(game().open_mini_game(), c.name);
            if (c.end == 0) screen->callback().set_complete(true);
            if (c.end == 1) {
                frame();
                screen->skip();
            }
            if (c.end == 2) screen->callback().set_leave(true);
            frames(3);
            run(MiniGameScreen::kWonSeconds + 0.1f);
        });
        EXPECT_TRUE(screen->finished()) << c.line;
        EXPECT_NE(text.find(c.line), std::string::npos) << "logged: " << text;
        EXPECT_EQ(text.find("Mini games:"), text.rfind("Mini games:")) << "one line: " << text;
        EXPECT_EQ(game().open_mini_game(), "") << c.line;
        screen.reset();
        EXPECT_EQ(top_name(), "town_screen");
    }
}

// Escape opens the game menu over the game, which waits; the menu's Back goes on with it,
// its Exit leaves the game unfinished and the running game keeps it open for the save.
TEST_F(MiniGameScreenTest, EscapeOpensTheGameMenuFromWhichThePlayerGoesOnOrLeaves) {
    settings(std::string("<game>") + kActions + "</game>");
    auto screen = open("game");
    key(27);
    frames(3);
    ASSERT_TRUE(screen->game_menu());
    EXPECT_EQ(top_name(), kolta::verdane::kGameMenuScreenName);
    auto* menu = dynamic_cast<kolta::verdane::GameMenuScreen*>(screen->game_menu().get());
    ASSERT_NE(menu, nullptr);
    menu->close_menu();
    frames(3);
    EXPECT_EQ(top_name(), "mini_games_game") << "Back goes on with the game";
    EXPECT_FALSE(screen->finished());
    EXPECT_FALSE(screen->game_menu());

    key(27);
    frames(3);
    menu = dynamic_cast<kolta::verdane::GameMenuScreen*>(screen->game_menu().get());
    ASSERT_NE(menu, nullptr);
    const std::string text = logged("mini_game_exit.log", [&] {
        menu->leave_game();
        frames(3);
    });
    EXPECT_TRUE(fake_host().leave) << "Exit leaves the game for the main menu";
    EXPECT_TRUE(screen->finished());
    EXPECT_TRUE(dispatched.empty()) << "a left game runs nothing";
    EXPECT_FALSE(player.is_mini_game_completed("game"));
    EXPECT_EQ(game().open_mini_game(), "game") << "the save asks for the game again";
    EXPECT_NE(text.find("Mini games: game left\n"), std::string::npos) << text;
    EXPECT_EQ(top_name(), "town_screen");
}

// The key reaches the screen whichever game lies on it: none of them keeps it.
TEST_F(MiniGameScreenTest, EscapeReachesTheScreenOverEachKindOfGame) {
    settings(std::string("<game>") + kActions + "</game>" + kFlyCatcher);
    for (const char* name : {"game", "flycathcer"}) {
        auto screen = open(name);
        frames(3);
        key(27);
        frames(3);
        EXPECT_TRUE(screen->game_menu()) << name;
        if (auto* menu = dynamic_cast<kolta::verdane::GameMenuScreen*>(screen->game_menu().get())) menu->close_menu();
        frames(3);
        screen->callback().set_leave(true);
        frames(3);
        screen.reset();
        EXPECT_EQ(top_name(), "town_screen") << name;
    }
}

TEST_F(MiniGameScreenTest, AnEmptyPlayListLeavesTheMusicAlone) {
    settings(R"(<game play_list=""/>)");
    fake_host().music.clear();
    open("game");
    EXPECT_TRUE(fake_host().music.empty());
}

}  // namespace
