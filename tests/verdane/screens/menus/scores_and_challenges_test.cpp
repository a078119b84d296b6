// The high-score screen's paging between tables and its closing, and the challenges
// screen: locks, the locked text's colours, selection, play and back.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "verdane/screens/fakes.h"
#include "kolta/fakes.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/game/profiles/user.h"
#include "verdane/screens/menus/champings_screen.h"
#include "verdane/screens/between_days/global_map_screen.h"
#include "verdane/screens/trophies/high_scores_screen.h"
#include "verdane/widgets/farm_text_controls.h"
#include "verdane/widgets/high_scores_control.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

using kolta::verdane::ChampingsScreen;
using kolta::verdane::HighScoresScreen;
using kolta::verdane::InfoChamping;

class ScoresAndChallengesTest : public screens_test::FarmScreenTest {
protected:
    void SetUp() override {
        FarmScreenTest::SetUp();
        use_layout("<root/>", "<root/>",
                   R"(<root><champing_screen intro_text="I" locked_text="L:" hero_text="H" tamsel_text="T" location_text="P"/>)"
                   R"(<screens><highscores empty="E"/></screens></root>)");
        profiles_ = std::make_unique<fixtures::ScratchFolder>("profiles");
        session_ = std::make_unique<kolta::verdane::GameSession>(nullptr, &system(), *profiles_ / "users",
                                                                 *profiles_ / "legacy");
        user_ = std::make_shared<kolta::verdane::User>(L"Anna", "0");
        session_->set_user(user_);
    }
    void TearDown() override {
        system().clear();
        session_->set_skip_save(true);
        session_.reset();
        profiles_.reset();
    }
    std::shared_ptr<ChampingsScreen> push_challenges(std::vector<InfoChamping> list) {
        auto screen = std::make_shared<ChampingsScreen>(host(), *session_, std::move(list));
        system().push_over(screen);
        frames(2);
        return screen;
    }
    std::unique_ptr<fixtures::ScratchFolder> profiles_;
    std::unique_ptr<kolta::verdane::GameSession> session_;
    std::shared_ptr<kolta::verdane::User> user_;
};

TEST_F(ScoresAndChallengesTest, TheMenuTablesPageWithTheirButtonsHiddenAtTheEnds) {
    auto screen = std::make_shared<HighScoresScreen>(
        host(), session_.get(), std::vector<std::string>{"adventure_casual", "adventure_hardcore"}, 0);
    system().push_over(screen);
    frames(2);
    EXPECT_EQ(screen->table_name(), "adventure_casual");
    EXPECT_FALSE(screen->prev_button()->is_visible());
    EXPECT_TRUE(screen->next_button()->is_visible());
    screen->next();
    frame();
    EXPECT_EQ(screen->table_name(), "adventure_hardcore");
    EXPECT_TRUE(screen->prev_button()->is_visible());
    EXPECT_FALSE(screen->next_button()->is_visible());
    screen->next();
    EXPECT_EQ(screen->table_index(), 1);
    key(27);
    frames(2);
    EXPECT_TRUE(system().screens().empty());
}

TEST_F(ScoresAndChallengesTest, OneNameHidesThePagingAndASingleTableHasNone) {
    auto paged = std::make_shared<HighScoresScreen>(host(), session_.get(), std::vector<std::string>{"a_b"}, 0);
    system().push_over(paged);
    frames(2);
    EXPECT_FALSE(paged->prev_button()->is_visible());
    EXPECT_FALSE(paged->next_button()->is_visible());
    system().clear();
    auto single = std::make_shared<HighScoresScreen>(host(), session_.get(), "champing_meadow");
    system().push_over(single);
    frames(2);
    EXPECT_EQ(single->next_button(), nullptr);
    EXPECT_EQ(single->prev_button(), nullptr);
    EXPECT_EQ(single->table_index(), -1);
}

TEST_F(ScoresAndChallengesTest, ANewHeroMeetsLevelOneAndAClosedTownKeepsTheLock) {
    auto screen = push_challenges({{"first", 1, 1, "location_1"}, {"far", 0, 0, "location_9"}});
    user_->add_seen_location("location_1");
    EXPECT_TRUE(screen->unlocked(screen->challenges()[0]));
    EXPECT_FALSE(screen->unlocked(screen->challenges()[1]));
    EXPECT_EQ(screen->locked_text(screen->challenges()[1]), L"L:#color=(FFFF0000)P#color=()");
    const InfoChamping levels{"levels", 1, 1, "location_9"};
    EXPECT_EQ(screen->locked_text(levels),
              L"L:#color=(FF00FF00)H#color=()#color=(FF00FF00)T#color=()#color=(FFFF0000)P#color=()");
}

TEST_F(ScoresAndChallengesTest, SelectingShowsScoresOrTheLockAndPlayFollowsTheLock) {
    user_->add_seen_location("location_1");
    auto screen = push_challenges({{"first", 0, 0, "location_1"}, {"far", 0, 5, "location_1"}});
    screen->select(1);
    frame();
    EXPECT_EQ(screen->selected(), 1);
    EXPECT_TRUE(screen->shows_block_text());
    EXPECT_FALSE(screen->play_button().is_enabled());
    screen->play_selected();
    frames(2);
    EXPECT_EQ(top_name(), kolta::verdane::kChampingsScreenName);
    screen->select(0);
    frame();
    EXPECT_TRUE(screen->shows_high_scores());
    EXPECT_FALSE(screen->shows_block_text());
    EXPECT_TRUE(screen->play_button().is_enabled());
    screen->select(0);
    frame();
    EXPECT_EQ(screen->selected(), 0);
    key(13);
    frames(2);
    EXPECT_EQ(top_name(), kolta::verdane::kChampingsScreenName) << "Enter does nothing";
    key(27);
    frames(2);
    EXPECT_TRUE(system().screens().empty());
    EXPECT_TRUE(screen->chosen_name().empty()) << "back starts nothing";
    EXPECT_EQ(session_->game(), nullptr);
}

TEST_F(ScoresAndChallengesTest, PlayClosesAndHandsTheChallengeToTheSession) {
    user_->add_seen_location("location_1");
    auto screen = push_challenges({{"first", 0, 0, "location_1"}, {"../evil", 0, 0, "location_1"}});
    EXPECT_FALSE(screen->unlocked(screen->challenges()[1])) << "a refused name stays locked";
    screen->select(0);
    frame();
    screen->play_selected();
    frames(2);
    EXPECT_EQ(screen->chosen_name(), "first");
    // The challenges screen is gone; the started game opens the global map in its place.
    const auto& screens = system().screens();
    EXPECT_EQ(std::find(screens.begin(), screens.end(), screen), screens.end());
    ASSERT_FALSE(screens.empty());
    EXPECT_NE(std::dynamic_pointer_cast<kolta::verdane::GlobalMapScreen>(screens.front()), nullptr);
}

// Before a choice the screen says what a challenge is, where a chosen one's table or lock
// will stand; a table nobody has a record in says it is empty. Both had shown nothing.
TEST_F(ScoresAndChallengesTest, TheScreenSaysWhatAChallengeIsAndAnEmptyTableSaysSo) {
    user_->add_seen_location("location_1");
    auto screen = push_challenges({{"first", 0, 0, "location_1"}});
    ASSERT_TRUE(screen->shows_block_text());
    EXPECT_EQ(screen->block_text()->get_text(), L"I");
    screen->select(0);
    frame();
    ASSERT_TRUE(screen->shows_high_scores());
    ASSERT_NE(screen->high_scores()->empty_note(), nullptr) << "nobody has played it";
    kolta::verdane::HighScoreRecord record;
    record.player_name = L"Bo";
    record.days = 12;
    record.money = 300;
    kolta::verdane::HighScoresScreenControl full(L"Anna", {record}, "champing_first", "root/gui/highscores");
    EXPECT_EQ(full.empty_note(), nullptr) << "a table with records needs no words";
}

}  // namespace
