// The profile screens: a new profile's name (blanks, existing names, the width limit,
// Enter as OK), and the list of profiles (its order, automatic log-in, deleting, the
// first start that asks for a name, the empty list that says how to make one).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "verdane/screens/fakes.h"
#include "fw_game/logic/user.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/controls/edit_controls.h"
#include "kolta/fw/gui/text/text_spot.h"
#include "kolta/fw/gui/text/text_spot_prop.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/menus/new_user_screen.h"
#include "verdane/screens/menus/select_user_screen.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/string_button.h"

namespace {

using kolta::verdane::GameSession;
using kolta::verdane::NewUserScreen;
using kolta::verdane::SelectUserScreen;

class ProfileScreensTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout(R"(<root><new_user><ok position="100; 400" dimensions="100; 40"/></new_user></root>)", "<root/>",
                   R"(<root><delete_confirmation text="Delete %name%?"/><select_user no_users="No player yet."/></root>)");
        profiles_ = std::make_unique<fixtures::ScratchFolder>("profiles");
        session_ = std::make_unique<GameSession>(nullptr, &system(), *profiles_ / "users", *profiles_ / "legacy");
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
    void type(const std::wstring& text) {
        for (wchar_t c : text) widgets().KeyChar(c);
    }
    std::shared_ptr<NewUserScreen> push_new_user() {
        auto screen = std::make_shared<NewUserScreen>(host(), *session_);
        system().push_over(screen);
        frames(2);
        return screen;
    }
    std::shared_ptr<SelectUserScreen> push_select(bool auto_login) {
        auto screen = std::make_shared<SelectUserScreen>(host(), *session_, auto_login);
        system().push_over(screen);
        frames(2);
        return screen;
    }
    std::unique_ptr<fixtures::ScratchFolder> profiles_;
    std::unique_ptr<GameSession> session_;
};

TEST_F(ProfileScreensTest, BlanksAndTakenNamesKeepOkDisabledALeadingBlankMakesANewName) {
    add_user(L"Bob");
    auto screen = push_new_user();
    type(L"  ");
    frame();
    EXPECT_EQ(screen->name_box().get_text(), L"  ");
    EXPECT_FALSE(screen->ok_button().is_enabled());
    screen->on_enter();
    frame();
    EXPECT_EQ(session_->users().user_names().size(), 1u);

    screen->name_box().set_text(L"Bob");
    frame();
    EXPECT_FALSE(screen->ok_button().is_enabled());
    screen->name_box().set_text(L" Bob");
    frame();
    EXPECT_TRUE(screen->ok_button().is_enabled());
    screen->on_ok();
    frames(2);
    EXPECT_EQ(session_->users().user_names().count(L" Bob"), 1u);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L" Bob");
    EXPECT_NE(top_name(), kolta::verdane::kNewUserScreenName);
    EXPECT_EQ(posted(), std::vector<std::string>{"new_user"});
}

TEST_F(ProfileScreensTest, TypingStopsAtTheWidthLimitInTheBoxFont) {
    auto screen = push_new_user();
    ASSERT_EQ(screen->max_width(), 180);
    ASSERT_TRUE(screen->box_font());
    type(std::wstring(30, L'w'));
    frame();
    const std::wstring text = screen->name_box().get_text();
    EXPECT_FALSE(text.empty());
    EXPECT_LE(screen->box_font()->StringWidth(text), 180);
    EXPECT_GT(screen->box_font()->StringWidth(text + L"w"), 180);
}

TEST_F(ProfileScreensTest, EnterWithAValidNameActsAsOkOnceWithItsEvent) {
    auto screen = push_new_user();
    type(L"Anna");
    frame();
    key(13);
    key(13);
    frames(3);
    EXPECT_EQ(session_->users().user_names().size(), 1u);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Anna");
    EXPECT_EQ(posted(), std::vector<std::string>{"new_user"});
    EXPECT_TRUE(system().screens().empty());
}

// A quick hand: the last letter and Enter come in one frame, before the button follows the text.
TEST_F(ProfileScreensTest, EnterInTheFrameOfTheLastLetterTakesTheName) {
    auto screen = push_new_user();
    type(L"Bo");
    key(13);
    frames(2);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Bo");
}

TEST_F(ProfileScreensTest, CancelCreatesNothing) {
    auto screen = push_new_user();
    type(L"Anna");
    key(27);
    frames(2);
    EXPECT_TRUE(session_->users().user_names().empty());
    EXPECT_FALSE(session_->has_user());
}

TEST_F(ProfileScreensTest, UsersAreListedByCharacterCode) {
    for (const wchar_t* name : {L"Bob", L"alice", L"Anna"}) add_user(name);
    auto screen = push_select(false);
    EXPECT_EQ(screen->names(), (std::vector<std::wstring>{L"Anna", L"Bob", L"alice"}));
}

TEST_F(ProfileScreensTest, AutomaticLogInTakesTheLastLoggedUserOrTheFirst) {
    for (const wchar_t* name : {L"Bob", L"alice", L"Anna"}) add_user(name);
    session_->users().set_last_user(L"alice");
    push_select(true);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"alice");
    EXPECT_TRUE(system().screens().empty());

    session_->set_user(nullptr);
    session_->users().set_last_user(L"Gone");
    push_select(true);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Anna");
}

TEST_F(ProfileScreensTest, WithoutProfilesTheNewUserScreenOpensAndItsProfileLogsIn) {
    auto select = push_select(true);
    EXPECT_EQ(top_name(), kolta::verdane::kNewUserScreenName);
    type(L"Anna");
    frame();
    key(13);
    frames(4);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Anna");
    EXPECT_EQ(session_->users().last_user(), L"Anna");
    EXPECT_TRUE(system().screens().empty());
}

TEST_F(ProfileScreensTest, AnEmptyListSaysHowToMakeAPlayerAndEscapeAsksForANameAgain) {
    auto select = push_select(true);
    ASSERT_EQ(top_name(), kolta::verdane::kNewUserScreenName);
    key(27);
    frames(2);
    ASSERT_EQ(top_name(), kolta::verdane::kSelectUserScreenName) << "the name was refused";
    EXPECT_TRUE(select->no_users_text().is_visible());
    EXPECT_EQ(select->no_users_text().text_spot().spot()->get_text(), L"No player yet.");
    key(27);
    frames(2);
    EXPECT_EQ(top_name(), kolta::verdane::kNewUserScreenName) << "Escape on the empty list asks for a name again";
    type(L"Anna");
    frame();
    key(13);
    frames(4);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Anna");
}

TEST_F(ProfileScreensTest, AListedPlayerHidesTheEmptyListsWords) {
    add_user(L"Anna");
    auto select = push_select(false);
    EXPECT_FALSE(select->no_users_text().is_visible());
}

TEST_F(ProfileScreensTest, DeletingTheHighlightedUserSelectsTheLastLoggedOrTheFirst) {
    for (const wchar_t* name : {L"Bob", L"alice", L"Anna"}) add_user(name);
    session_->users().set_last_user(L"alice");
    auto screen = push_select(false);
    ASSERT_EQ(screen->selected(), 2);
    screen->select_entry(1);
    frame();
    ASSERT_EQ(screen->selected(), 1);
    screen->ask_delete();
    run(0.3f);
    ASSERT_EQ(top_name(), kolta::verdane::kMessageScreenName);
    key(13);
    frames(3);
    EXPECT_EQ(screen->names(), (std::vector<std::wstring>{L"Anna", L"alice"}));
    EXPECT_EQ(screen->selected(), 1);
    EXPECT_TRUE(screen->ok_button().is_enabled());

    // The last logged user itself: the first is selected after.
    screen->ask_delete();
    run(0.3f);
    key(13);
    frames(3);
    EXPECT_EQ(screen->names(), std::vector<std::wstring>{L"Anna"});
    EXPECT_EQ(screen->selected(), 0);

    screen->ask_delete();
    run(0.3f);
    key(13);
    frames(3);
    EXPECT_TRUE(screen->names().empty());
    EXPECT_EQ(screen->selected(), -1);
    EXPECT_FALSE(screen->ok_button().is_enabled());
    EXPECT_FALSE(screen->delete_button().is_enabled());
    EXPECT_TRUE(session_->users().user_names().empty());
    EXPECT_FALSE(session_->has_user());
}

TEST_F(ProfileScreensTest, NoToTheQuestionKeepsTheListAndSelectsTheLastLogged) {
    for (const wchar_t* name : {L"Bob", L"Anna"}) add_user(name);
    session_->users().set_last_user(L"Bob");
    auto screen = push_select(false);
    screen->select_entry(0);
    frame();
    screen->ask_delete();
    run(0.3f);
    key(27);
    frames(3);
    EXPECT_EQ(screen->names().size(), 2u);
    EXPECT_EQ(screen->selected(), 1);
}

TEST_F(ProfileScreensTest, ADoubleClickLogsThatUserIn) {
    for (const wchar_t* name : {L"Bob", L"Anna"}) add_user(name);
    session_->users().set_last_user(L"Bob");
    auto screen = push_select(false);
    screen->click_user(0);
    frames(2);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Anna");
    EXPECT_EQ(session_->users().last_user(), L"Anna");
}

// Escape after a change of player goes back as the player who left, whichever entry is
// highlighted; with that profile deleted, Escape keeps the list open for a choice.
TEST_F(ProfileScreensTest, EscapeLogsTheLastLoggedUserBackInWhileTheProfileIsListed) {
    for (const wchar_t* name : {L"Bob", L"Anna"}) add_user(name);
    session_->users().set_last_user(L"Bob");
    auto screen = push_select(false);
    screen->select_entry(0);
    frame();
    key(27);
    frames(3);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Bob");
    EXPECT_TRUE(system().screens().empty());

    session_->set_user(nullptr);
    session_->users().set_last_user(L"Gone");
    screen = push_select(false);
    key(27);
    frames(3);
    EXPECT_FALSE(session_->has_user());
    EXPECT_EQ(top_name(), kolta::verdane::kSelectUserScreenName);
    screen->select_entry(1);
    frame();
    screen->choose_user();
    frames(2);
    ASSERT_TRUE(session_->has_user());
    EXPECT_EQ(session_->user()->display_name(), L"Bob");
}

}  // namespace
