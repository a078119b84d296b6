// The hidden-object mini game's loading screen: how long it stays, what it hands to the
// session and when, a stored game resumed without loading, the finish actions it gives the
// farm's game, a failed load, and the farm actions registered once.
#include "verdane/mini_games/hidden_mini_game_screens.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/actions/action_basics.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "verdane/game/state/game_session.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/screens/fakes.h"

namespace {

using kolta::verdane::LoadingHiddenMiniGameScreen;

class LoadingHiddenMiniGameScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        town = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/town_screen", "town_screen");
        system().push(town);
        frame();
        session = std::make_unique<kolta::verdane::GameSession>(nullptr, &system(), profiles, profiles);
    }
    ~LoadingHiddenMiniGameScreenTest() override {
        // The worker ends (and is joined) before the loader it runs goes.
        released = true;
        if (session && session->scene_game()) session->detach_game();
        system().clear();
        screen.reset();
        LoadingHiddenMiniGameScreen::set_loader_for_tests({});
        session.reset();
        std::filesystem::remove_all(profiles);
    }
    // The settings of "hidden_object_7" (common) and its finish actions ("mini_games").
    void settings(const std::string& attributes, const std::string& actions) {
        use_layout("<root><mini_games><hidden_object_7 " + attributes + "/></mini_games></root>", "<root/>",
                   "<root/>");
        add_database("mini_games", "<root><mini_games><hidden_object_7>" + actions +
                                       "</hidden_object_7></mini_games></root>");
    }
    // A load the test ends: it waits until released.
    void blocking_loader() {
        LoadingHiddenMiniGameScreen::set_loader_for_tests([this](LoadingHiddenMiniGameScreen&) {
            while (!released.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        });
    }
    void open(std::shared_ptr<kolta::fw_game::logic::BaseGame> stored = nullptr) {
        screen = std::make_shared<LoadingHiddenMiniGameScreen>(*session, "hidden_object_7", slot, std::move(stored));
        system().push(screen);
        frame();
    }
    // Frames until the loading screen has left the top; the seconds it took, or -1.
    float seconds_until_closed(float limit) {
        for (int i = 0; i < int(limit / kFrameSeconds); ++i) {
            if (top_name() != kolta::verdane::kLoadingHiddenMiniGameScreenName) return float(i) * kFrameSeconds;
            frame();
        }
        return -1.0f;
    }

    // Of this process alone: the cases of the suite run side by side in processes of their own.
    std::string profiles =
        (std::filesystem::temp_directory_path() / ("vd_loading_mini_game_profiles_" + std::to_string(::getpid()))).string();
    std::shared_ptr<kolta::verdane::VDBasicScreen> town;
    std::unique_ptr<kolta::verdane::GameSession> session;
    std::shared_ptr<kolta::verdane::CompletionActions> slot;
    std::shared_ptr<LoadingHiddenMiniGameScreen> screen;
    std::atomic<bool> released{false};
};

TEST_F(LoadingHiddenMiniGameScreenTest, AShortLoadStaysForTheMinimumTimeThenHandsTheGameOver) {
    settings(R"(deny_skip_anim="3" start_scene="scene_b")", "");
    blocking_loader();
    open();
    EXPECT_EQ(top_name(), kolta::verdane::kLoadingHiddenMiniGameScreenName);
    EXPECT_FLOAT_EQ(screen->deny_skip_anim(), 3.0f);
    EXPECT_EQ(screen->start_scene(), "scene_b");
    run(1.0f);
    released = true;
    const float closed = seconds_until_closed(10.0f);
    ASSERT_GE(closed, 0.0f);
    EXPECT_GT(screen->elapsed(), 3.0f) << "not before the minimum time";
    EXPECT_LT(screen->elapsed(), 3.1f);
    frame();
    EXPECT_TRUE(screen->handed_over());
    auto* game = dynamic_cast<kolta::verdane::HiddenMiniGameGame*>(session->scene_game().get());
    ASSERT_TRUE(game) << "the session plays the new game";
    EXPECT_EQ(game->name(), "hidden_object_7");
    EXPECT_EQ(top_name(), "town_screen") << "no game screen system here: the town shows again";
}

TEST_F(LoadingHiddenMiniGameScreenTest, ALongLoadClosesAtTheFirstFrameAfterTheWorkerEnded) {
    settings(R"(deny_skip_anim="3")", "");
    blocking_loader();
    open();
    run(5.0f);
    EXPECT_EQ(top_name(), kolta::verdane::kLoadingHiddenMiniGameScreenName) << "the worker still loads";
    EXPECT_FALSE(session->scene_game()) << "nothing is handed over while the worker runs";
    // Covered by a dialog while it loads: still nothing is handed over.
    auto dialog = std::make_shared<kolta::verdane::VDBasicScreen>(&system(), "root/dialog", "dialog");
    system().push_over(dialog);
    frames(3);
    EXPECT_FALSE(session->scene_game());
    system().pop(dialog.get());
    frame();
    released = true;
    while (!screen->loaded()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame();
        if (top_name() != kolta::verdane::kLoadingHiddenMiniGameScreenName) break;
    }
    frame();
    EXPECT_NE(top_name(), kolta::verdane::kLoadingHiddenMiniGameScreenName);
    EXPECT_TRUE(session->scene_game());
}

TEST_F(LoadingHiddenMiniGameScreenTest, AStoredGameResumesWithoutItsScenarioAndEmptyActionsStillMakeAList) {
    settings(R"(deny_skip_anim="0")", R"(<actions compleat_actions=""/>)");
    auto stored = std::make_shared<kolta::fw_game::logic::BaseGame>();
    open(stored);
    EXPECT_TRUE(screen->restored());
    ASSERT_TRUE(slot) << "an empty list, not none";
    EXPECT_TRUE(slot->empty());
    ASSERT_GE(seconds_until_closed(2.0f), 0.0f);
    frame();
    EXPECT_FALSE(screen->load_failed());
    EXPECT_EQ(session->scene_game(), stored) << "the stored game itself, without a scenario load";
}

TEST_F(LoadingHiddenMiniGameScreenTest, TheFinishActionsFollowTheSettings) {
    settings("", R"(<actions compleat_actions="set_mark_1; reset_mark"><set_mark_1 name="found"/>)"
                 R"(<reset_mark name="lost"/></actions>)");
    blocking_loader();
    open();
    ASSERT_TRUE(slot);
    ASSERT_EQ(slot->size(), 2u);
    EXPECT_EQ(slot->front().name, "set_mark");
    EXPECT_EQ(slot->back().name, "reset_mark");
    released = true;
}

TEST_F(LoadingHiddenMiniGameScreenTest, AFailedLoadReturnsToTheTownWithNothingAttached) {
    settings(R"(deny_skip_anim="0")", R"(<actions compleat_actions="set_mark"><set_mark name="x"/></actions>)");
    // No scenario file in the test's folder. The worker's message is captured too: it was
    // joined before the screen closed.
    kolta::testing::CapturedLog log("loading_hidden_mini_game.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::error(), log.stream());
        open();
        ASSERT_GE(seconds_until_closed(5.0f), 0.0f);
    }
    frame();
    EXPECT_NE(log.text().find("Hidden-object game hidden_object_7 could not be loaded: back to the farm"),
              std::string::npos)
        << log.text();
    EXPECT_TRUE(screen->load_failed());
    EXPECT_FALSE(screen->handed_over());
    EXPECT_FALSE(session->scene_game());
    EXPECT_FALSE(slot) << "a game that never started runs no finish action";
    EXPECT_EQ(top_name(), "town_screen");
}

TEST_F(LoadingHiddenMiniGameScreenTest, TheFarmActionsAreRegisteredOnce) {
    settings("", "");
    blocking_loader();
    open();
    const auto listers = kolta::fw_game::lw_engine::action_types_listers().size();
    released = true;
    ASSERT_GE(seconds_until_closed(2.0f), 0.0f);
    frame();
    session->detach_game();
    released = false;
    open();
    EXPECT_EQ(kolta::fw_game::lw_engine::action_types_listers().size(), listers);
    std::vector<std::string> kinds;
    for (const auto& lister : kolta::fw_game::lw_engine::action_types_listers()) lister(kinds);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "set_mark_to_vd"), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "exit_to_vd"), 1);
    released = true;
}

}  // namespace
