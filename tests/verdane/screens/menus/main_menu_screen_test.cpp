// The main menu: the first start asks for a profile, the change-user button greets the
// player, each button posts its event before it acts, a click posts its heat-map event,
// a leave request ends the game once, log-off saves and asks again without automatic
// log-in, and the version text in its three forms; the survey screen ends on a key. The
// farm loading screen is on top while the menu's group "main_menu" loads, and the menu,
// built only then, follows it.
#include "verdane/screens/menus/main_menu_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "verdane/screens/fakes.h"
#include "fw_game/logic/user.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/controls/statistics.h"
#include "kolta/fw/web_statistics.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/screens/base/loading_screen.h"
#include "verdane/screens/menus/new_user_screen.h"
#include "verdane/screens/menus/select_user_screen.h"
#include "verdane/screens/menus/survey_screen.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::MainMenuScreen;

class MainMenuScreenTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout("<root/>", "<root/>",
                   R"(<root><main_change_user text="Not %name%?"/><button><game_adventure label="Adventure"/>)"
                   R"(</button></root>)");
        profiles_ = std::make_unique<fixtures::ScratchFolder>("profiles");
        session_ = std::make_unique<kolta::verdane::GameSession>(nullptr, &system(), *profiles_ / "users",
                                                                 *profiles_ / "legacy");
        kolta::fw::WebStatistics::instance().set_enabled(true);
        before_ = kolta::fw::WebStatistics::instance().queue().size();
    }
    void TearDown() override {
        system().clear();
        session_->set_skip_save(true);
        session_.reset();
        profiles_.reset();
    }
    void add_user(const std::wstring& name) {
        auto user = session_->users().create_user(name);
        session_->users().save_user(user);
    }
    std::shared_ptr<MainMenuScreen> push_menu() {
        auto menu = std::make_shared<MainMenuScreen>(host(), session_.get());
        system().push(menu);
        frames(3);
        return menu;
    }
    // The process-wide queue's lines since the test began (the heat-map events go there).
    std::vector<std::string> heatmap_lines() const {
        std::vector<std::string> lines;
        std::size_t index = 0;
        for (const std::string& line : kolta::fw::WebStatistics::instance().queue())
            if (index++ >= before_ && line.find("#heatmap") != std::string::npos) lines.push_back(line);
        return lines;
    }
    std::unique_ptr<fixtures::ScratchFolder> profiles_;
    std::unique_ptr<kolta::verdane::GameSession> session_;
    std::size_t before_ = 0;
};

TEST_F(MainMenuScreenTest, WithNoProfilesItOpensTheUserSelectionWhichAsksForANewUser) {
    auto menu = push_menu();
    const auto& stack = system().screens();
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1]->name(), kolta::verdane::kSelectUserScreenName);
    EXPECT_EQ(stack[2]->name(), kolta::verdane::kNewUserScreenName);
    for (wchar_t c : std::wstring(L"Anna")) widgets().KeyChar(c);
    frame();
    key(13);
    frames(4);
    EXPECT_EQ(top_name(), kolta::verdane::kMainMenuScreenName);
    ASSERT_TRUE(session_->has_user());
    EXPECT_TRUE(menu->button("logoff")->is_visible());
    EXPECT_EQ(menu->logoff_label(), L"Not Anna?");
}

TEST_F(MainMenuScreenTest, EachButtonPostsItsEventBeforeItActs) {
    add_user(L"Anna");
    auto menu = push_menu();
    ASSERT_TRUE(session_->has_user());
    const std::vector<std::pair<std::string, std::function<void()>>> buttons = {
        {"challenge", [&] { menu->champing(); }},     {"options", [&] { menu->options(); }},
        {"highscores", [&] { menu->highscores(); }},   {"how_to_play", [&] { menu->how_to_play(); }},
        {"trophy_room", [&] { menu->trophy_room(); }}, {"version", [&] { menu->version(); }},
    };
    std::vector<std::string> expected;
    for (const auto& [to, act] : buttons) {
        act();
        expected.push_back("main_menu&to=" + to);
    }
    EXPECT_EQ(posted(), expected);
}

TEST_F(MainMenuScreenTest, AClickOnTheMenuPostsItsHeatMapEvent) {
    struct Sink : kolta::fw::StatisticsSink {
        void post(const std::string& text) override { lines.push_back(text); }
        std::vector<std::string> lines;
    } sink;
    kolta::fw::StatisticsSink* kept = kolta::fw::statistics_sink();
    kolta::fw::set_statistics_sink(&sink);
    add_user(L"Anna");
    push_menu();
    click(300, 200);
    frame();
    kolta::fw::set_statistics_sink(kept);
    EXPECT_EQ(sink.lines, std::vector<std::string>{"#heatmap&group=menu&location=main_menu&x=300&y=200"});
}

TEST_F(MainMenuScreenTest, ALeaveRequestEndsTheGameExactlyOnce) {
    add_user(L"Anna");
    auto menu = push_menu();
    session_->set_end_pending(true);
    session_->set_skip_save(true);
    menu->on_focus();
    EXPECT_FALSE(session_->end_pending());
    EXPECT_FALSE(session_->skip_save()) << "the saved-before-leaving flag is cleared";
    menu->on_focus();
    EXPECT_FALSE(session_->end_pending());
}

TEST_F(MainMenuScreenTest, LogOffSavesHidesTheButtonAndAsksWithoutAutomaticLogIn) {
    add_user(L"Anna");
    add_user(L"Bob");
    session_->users().set_last_user(L"Bob");
    auto menu = push_menu();
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Bob");
    const std::string profile = session_->users().folder() + "/" + session_->user()->id() + "/user.dat";
    menu->logoff();
    EXPECT_EQ(posted().back(), "main_menu&to=logoff");
    EXPECT_TRUE(std::filesystem::exists(profile)) << profile;
    EXPECT_FALSE(session_->has_user());
    EXPECT_FALSE(menu->button("logoff")->is_visible());
    frames(3);
    EXPECT_EQ(top_name(), kolta::verdane::kSelectUserScreenName) << "no automatic log-in after log-off";
    EXPECT_FALSE(session_->has_user());
}

TEST_F(MainMenuScreenTest, TheLoadingScreenIsOnTopWhileTheMenuGroupLoadsAndTheMenuFollows) {
    add_user(L"Anna");
    session_->users().set_last_user(L"Anna");
    gui_test::ScriptedGroupLoading groups;
    groups.status = {true, 100, 3};
    groups.idle = false;
    groups.real_progress = 0.0f;
    auto menu = std::make_shared<MainMenuScreen>(host(), session_.get());
    EXPECT_EQ(menu->resource_group(), kolta::verdane::kMainMenuGroup);
    system().push(menu);
    frames(20);
    auto* loading = dynamic_cast<kolta::verdane::LoadingScreen*>(system().top().get());
    ASSERT_NE(loading, nullptr) << "the farm loading screen is on top while the group loads";
    EXPECT_EQ(loading->groups(), std::set<std::string>{kolta::verdane::kMainMenuGroup});
    EXPECT_NE(std::find(groups.calls.begin(), groups.calls.end(), "wait main_menu"), groups.calls.end());
    EXPECT_NE(std::find(groups.calls.begin(), groups.calls.end(), "push main_menu"), groups.calls.end())
        << "what the menu loads is learned into its group";
    EXPECT_EQ(menu->button("adventure"), nullptr) << "the menu is built once its pictures are in";
    EXPECT_FALSE(session_->has_user()) << "the menu has not been shown yet";

    groups.real_progress = 1.0f;
    groups.idle = true;
    frames(40);
    EXPECT_EQ(top_name(), kolta::verdane::kMainMenuScreenName);
    ASSERT_EQ(system().screens().size(), 1u) << "the loading screen is gone";
    ASSERT_NE(menu->button("adventure"), nullptr);
    EXPECT_TRUE(menu->button("logoff")->is_visible()) << "the last user is logged in once the menu shows";
    EXPECT_TRUE(session_->has_user());
}

TEST_F(MainMenuScreenTest, TheVersionTextHasThreeForms) {
    EXPECT_EQ(kolta::verdane::main_menu_version_text(false, "2.036", "4330", "R"), L"2.036");
    EXPECT_EQ(kolta::verdane::main_menu_version_text(true, "2.036", "4330", ""), L"2.036(4330)");
    EXPECT_EQ(kolta::verdane::main_menu_version_text(true, "2.036", "4330", "R"), L"2.036(4330) Revision:R");
    add_user(L"Anna");
    auto menu = push_menu();
    EXPECT_EQ(menu->version_label(), L"2.036");
}

TEST_F(MainMenuScreenTest, TheSurveyScreenPopsEveryScreenOnAKeyOrAClick) {
    for (int how = 0; how < 3; ++how) {
        system().push(std::make_shared<kolta::verdane::SurveyScreen>(&system(), nullptr));
        // A click comes once the screen could be seen.
        frames(3);
        ASSERT_EQ(top_name(), kolta::verdane::kSurveyScreenName);
        if (how == 0) key('A');
        if (how == 1) key(27);
        if (how == 2) click(500, 400);
        frames(3);
        EXPECT_TRUE(system().screens().empty()) << how;
    }
}

TEST_F(MainMenuScreenTest, TheSurveyAnimationLoadsBehindTheLoadingScreen) {
    gui_test::ScriptedGroupLoading groups;
    groups.status = {true, 100, 3};
    groups.idle = false;
    groups.real_progress = 0.0f;
    auto survey = std::make_shared<kolta::verdane::SurveyScreen>(&system(), nullptr);
    EXPECT_EQ(survey->resource_group(), kolta::verdane::kSurveyGroup);
    system().push(survey);
    frames(20);
    auto* loading = dynamic_cast<kolta::verdane::LoadingScreen*>(system().top().get());
    ASSERT_NE(loading, nullptr) << "the farm loading screen is on top while the survey's group loads";
    EXPECT_EQ(loading->groups(), std::set<std::string>{"survey"});
    EXPECT_NE(std::find(groups.calls.begin(), groups.calls.end(), "push survey"), groups.calls.end());
    groups.real_progress = 1.0f;
    groups.idle = true;
    frames(40);
    EXPECT_EQ(top_name(), kolta::verdane::kSurveyScreenName);
    EXPECT_EQ(system().screens().size(), 1u) << "the loading screen is gone";
}

}  // namespace
