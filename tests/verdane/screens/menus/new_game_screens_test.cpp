// The screens of a new game: the difficulty with its tutorial box and the order of its
// events, and the new-or-continue question whose callback runs exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "verdane/screens/fakes.h"
#include "kolta/fakes.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::verdane::NewOrContinueGameScreen;
using kolta::verdane::SelectDifficultScreen;

class NewGameScreensTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><screens><select_difficult_screen><checkbox check_button="true"/>)"
                   R"(</select_difficult_screen></screens></root>)",
                   "<root/>", "<root/>");
        profiles_ = std::make_unique<fixtures::ScratchFolder>("profiles");
        session_ = std::make_unique<kolta::verdane::GameSession>(nullptr, &system(), *profiles_ / "users",
                                                                 *profiles_ / "legacy");
    }
    void TearDown() override {
        system().clear();
        session_->set_skip_save(true);
        session_.reset();
        profiles_.reset();
    }
    std::shared_ptr<SelectDifficultScreen> push_difficulty() {
        auto screen = std::make_shared<SelectDifficultScreen>(host(), &user, &game());
        screen->set_on_selected([this] { ++selected; });
        system().push_over(screen);
        frames(2);
        return screen;
    }
    std::shared_ptr<NewOrContinueGameScreen> push_question() {
        auto screen = std::make_shared<NewOrContinueGameScreen>(
            host(), *session_, [this](int result) { results.push_back(result); }, "adventure", "");
        system().push_over(screen);
        frames(2);
        return screen;
    }

    kolta::verdane::User user{L"Anna", "0"};
    int selected = 0;
    std::vector<int> results;
    std::unique_ptr<fixtures::ScratchFolder> profiles_;
    std::unique_ptr<kolta::verdane::GameSession> session_;
};

TEST_F(NewGameScreensTest, TheTutorialBoxIsCheckedOnlyForAFirstTimePlayer) {
    EXPECT_TRUE(push_difficulty()->tutorial_box().is_checked());
    system().clear();
    user.add_started_game(game().name());
    EXPECT_FALSE(push_difficulty()->tutorial_box().is_checked());
}

TEST_F(NewGameScreensTest, HardcoreWithTheBoxUncheckedKeepsTheMarksAndPostsInOrder) {
    user.add_started_game(game().name());
    user.add_mark("seen_intro");
    game().set_mark("tutorial_enabled");
    auto screen = push_difficulty();
    ASSERT_FALSE(screen->tutorial_box().is_checked());
    screen->choose(1);
    screen->choose(0);
    frames(2);
    EXPECT_EQ(game().Game::difficulty(), 1);
    EXPECT_FALSE(game().have_mark("tutorial_enabled"));
    EXPECT_TRUE(user.has_mark("seen_intro"));
    EXPECT_EQ(posted(), (std::vector<std::string>{"select_difficult_screen", "difficulty&difficult=1",
                                                  "tutorial&enabled=no"}));
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(system().screens().empty());
}

TEST_F(NewGameScreensTest, ACheckedBoxClearsTheUsersMarksFirstAndTurnsTheTutorialOn) {
    user.add_mark("seen_intro");
    auto screen = push_difficulty();
    ASSERT_TRUE(screen->tutorial_box().is_checked());
    // The callback sees the marks already gone.
    screen->set_on_selected([this] { EXPECT_FALSE(user.has_mark("seen_intro")); });
    screen->choose(0);
    EXPECT_FALSE(user.has_mark("seen_intro"));
    EXPECT_TRUE(game().have_mark("tutorial_enabled"));
    EXPECT_EQ(game().Game::difficulty(), 0);
    EXPECT_EQ(posted(), (std::vector<std::string>{"select_difficult_screen", "difficulty&difficult=0",
                                                  "tutorial&enabled=yes"}));
}

TEST_F(NewGameScreensTest, EscapeAndEnterDoNothingOnTheDifficultyScreen) {
    push_difficulty();
    key(27);
    key(13);
    frames(2);
    EXPECT_EQ(top_name(), kolta::verdane::kSelectDifficultScreenName);
    EXPECT_EQ(selected, 0);
}

TEST_F(NewGameScreensTest, ContinueReturnAndEscapeCallBackExactlyOnce) {
    struct Case {
        const char* what;
        std::function<void(NewOrContinueGameScreen&)> act;
        int expected;
    };
    const std::vector<Case> cases = {
        {"continue", [](NewOrContinueGameScreen& s) { s.set_result(NewOrContinueGameScreen::continue_game); }, 1},
        {"return", [](NewOrContinueGameScreen& s) { s.set_result(NewOrContinueGameScreen::back); }, 2},
        {"escape", [this](NewOrContinueGameScreen&) { key(27); }, 2},
    };
    for (const Case& c : cases) {
        results.clear();
        auto screen = push_question();
        c.act(*screen);
        c.act(*screen);
        frames(4);
        EXPECT_EQ(results, std::vector<int>{c.expected}) << c.what;
        EXPECT_TRUE(system().screens().empty()) << c.what;
    }
}

TEST_F(NewGameScreensTest, YesToTheQuestionCallsBackWithNewGameOnceAndNoNever) {
    auto screen = push_question();
    screen->ask_new_game();
    run(0.3f);
    ASSERT_EQ(top_name(), kolta::verdane::kMessageScreenName);
    key(27);  // no
    frames(3);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(top_name(), kolta::verdane::kNewOrContinueGameScreenName);
    screen->ask_new_game();
    run(0.3f);
    key(13);  // yes
    frames(4);
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_TRUE(system().screens().empty());
}

TEST_F(NewGameScreensTest, AnEmptyCallbackIsRefusedAndTheLoadButtonWaitsForItsScreen) {
    EXPECT_THROW(NewOrContinueGameScreen(host(), *session_, nullptr, "adventure", ""), std::invalid_argument);
    auto screen = push_question();
    EXPECT_FALSE(screen->load_button().is_visible());
    screen->open_load();
    frames(2);
    EXPECT_EQ(top_name(), kolta::verdane::kNewOrContinueGameScreenName);
}

TEST_F(NewGameScreensTest, AnUnknownAnswerIsRefusedBeforeAnythingChanges) {
    auto user_profile = std::make_shared<kolta::verdane::User>(L"Anna", "0");
    session_->set_user(user_profile);
    for (int bad : {3, -1, 7}) {
        try {
            session_->answer_new_or_continue(bad, "adventure", "");
            ADD_FAILURE() << bad << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Unknown new_or_continue_game_result");
        }
        EXPECT_EQ(session_->game(), nullptr);
        EXPECT_EQ(session_->starter(), nullptr);
    }
}

}  // namespace
