// The running game's hand-off to mini games: which path a request takes, when it opens,
// what the scene engine's actions do during a hidden-object game, and the engine cursors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/named_properties.h"
#include "kolta/screens/screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/game_state.h"
#include "verdane/game/state/mini_game_screens.h"
#include "verdane/game/profiles/user.h"

namespace {

using namespace kolta::verdane;

struct RecordingScreens : MiniGameScreens {
    void push_mini_game(GameSession&, const std::string& name) override { pushed.push_back("plain " + name); }
    void push_hidden_object_game(GameSession&, const std::string& name, std::shared_ptr<CompletionActions>& actions,
                                 std::shared_ptr<kolta::fw_game::logic::BaseGame> engine_game) override {
        pushed.push_back(std::string("hidden ") + name + (engine_game ? " resumed" : ""));
        actions = std::make_shared<CompletionActions>();
        actions->push_back(kolta::fw_game::NamedProperties("reward"));
    }
    std::vector<std::string> pushed;
};

struct NamedScreen : kolta::screens::Screen {
    explicit NamedScreen(const std::string& name) { set_name(name); }
};

class GameMiniGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_mini_game_screens(&recording);
        session.set_user(user);
        session.BaseGameSession::set_user(user);
        game.set_session(&session);
    }
    void TearDown() override {
        set_mini_game_screens(nullptr);
        std::filesystem::remove_all(profiles);
    }
    void show(const std::string& name) {
        screens.push(std::make_shared<NamedScreen>(name));
        screens.calculate();
    }

    // Of this process alone: the cases of the suite run side by side in processes of their own.
    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_mini_games_profiles_" + std::to_string(::getpid()))).string();
    RecordingScreens recording;
    kolta::screens::ScreenSystem screens;
    GameSession session{nullptr, &screens, profiles, profiles};
    std::shared_ptr<User> user = std::make_shared<User>(L"Player", "1");
    Game game{"champing"};
};

TEST_F(GameMiniGamesTest, ARequestTakesItsPathOnceInATownOrOnTheMap) {
    struct Case {
        const char* name;
        const char* pushed;
    };
    for (const Case& c : {Case{"hidden_object_3", "hidden hidden_object_3"}, Case{"hidden_objects", "hidden hidden_objects"},
                          Case{"bees_2", "plain bees_2"}, Case{"bees", "plain bees"}}) {
        recording.pushed.clear();
        show("game_screen");
        game.set_pending_mini_game(c.name);
        game.update(0.1f);
        EXPECT_TRUE(recording.pushed.empty()) << c.name << " waits while the farm is on top";
        show("town_screen");
        game.update(0.1f);
        EXPECT_EQ(recording.pushed, std::vector<std::string>{c.pushed}) << c.name;
        EXPECT_TRUE(game.pending_mini_game().empty());
    }
}

TEST_F(GameMiniGamesTest, ALeftHiddenObjectGameResumesItsEngineState) {
    show("global_map_screen");
    game.set_pending_mini_game("hidden_object_1");
    game.update(0.1f);
    EXPECT_EQ(game.hidden_object_game(), "hidden_object_1");
    game.attach_to_engine();
    ASSERT_TRUE(game.attached_to_engine());

    auto engine_game = std::make_shared<kolta::fw_game::logic::BaseGame>();
    session.attach_game(engine_game, false);
    kolta::fw_game::NamedProperties exit("exit_to_vd");
    session.action_dispatcher().dispatch(kolta::fw_game::lw_engine::CustomAction(exit));
    EXPECT_TRUE(game.mini_game_finished());
    game.update(0.1f);
    EXPECT_EQ(game.state().engine_games.at("hidden_object_1"), engine_game);
    EXPECT_FALSE(session.game()) << "the session ended its engine game";

    recording.pushed.clear();
    game.set_pending_mini_game("hidden_object_1");
    game.update(0.1f);
    EXPECT_EQ(recording.pushed, std::vector<std::string>{"hidden hidden_object_1 resumed"});
    EXPECT_FALSE(game.state().engine_games.count("hidden_object_1")) << "the stored entry goes when it resumes";
}

TEST_F(GameMiniGamesTest, ACompletedGameRunsItsActionsAndIsRecordedUnlessSkipped) {
    show("town_screen");
    std::vector<std::string> ran;
    game.subscribe_custom_actions([&](const std::string& name) { ran.push_back(name); });
    for (bool skipped : {true, false}) {
        ran.clear();
        game.set_pending_mini_game(skipped ? "hidden_object_1" : "hidden_object_2");
        game.update(0.1f);
        game.attach_to_engine();
        game.set_mini_game_skipped(skipped);
        session.action_dispatcher().dispatch(kolta::fw_game::lw_engine::ScenarioCompleteAction(1.0f, nullptr, nullptr));
        EXPECT_EQ(ran, std::vector<std::string>{"reward"}) << skipped;
        EXPECT_FALSE(game.completion_actions());
    }
    EXPECT_FALSE(user->is_mini_game_completed("hidden_object_1"));
    EXPECT_TRUE(user->is_mini_game_completed("hidden_object_2"));

    kolta::fw_game::NamedProperties mark("set_mark_to_vd");
    mark.parameters["mark_name"] = "found_all";
    session.action_dispatcher().dispatch(kolta::fw_game::lw_engine::CustomAction(mark));
    EXPECT_TRUE(game.have_mark("found_all"));
}

}  // namespace
