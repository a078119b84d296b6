// The farm's session as the main menu and the game's screens drive it: starting,
// continuing and loading the campaign and challenges with the lines they post, the
// hand-overs between screens, and when the profile and the autosave are written.
#include "verdane/game/state/game_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kolta/fw/web_statistics.h"
#include "kolta/io/fstream.h"
#include "kolta/player_files.h"
#include "kolta/screens/screen_system.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_holder.h"
#include "verdane/game/state/game_starters.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/game/shared_tables_lock.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/screens/base/screen_host.h"
#include "verdane/screens/menus/main_menu_screen.h"

namespace {

namespace fs = std::filesystem;
using kolta::verdane::GameSession;
using kolta::verdane::SavedGames;

std::vector<std::string> posted_since(std::size_t before) {
    std::vector<std::string> values;
    std::size_t index = 0;
    for (const std::string& line : kolta::fw::WebStatistics::instance().queue()) {
        if (index++ < before) continue;
        const auto at = line.find("&value=");
        values.push_back(at == std::string::npos ? line : line.substr(at + 7));
    }
    return values;
}

std::size_t posted_count() { return kolta::fw::WebStatistics::instance().queue().size(); }

class NamedScreen : public kolta::screens::Screen {
public:
    explicit NamedScreen(const std::string& name) { set_name(name); }
};

// The sample farm's data, and a scratch folder that holds the profiles.
class GameSessionTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        farm_fakes::FarmDataTest::SetUp();
        kolta::verdane::register_farm_classes();
        use_sample_farm();
        folder_ = fs::absolute(".");
        kolta::fw::WebStatistics::instance().set_enabled(true);
        previous_report_ =
            SavedGames::set_refusal_report([this](const std::string& text) { refusals_.push_back(text); });
        session_ = make_session();
        make_user(*session_);
    }
    void TearDown() override {
        session_.reset();
        SavedGames::set_refusal_report(previous_report_);
        farm_fakes::FarmDataTest::TearDown();
    }
    std::unique_ptr<GameSession> make_session() {
        return std::make_unique<GameSession>(nullptr, &screens_, (folder_ / "profiles").string(),
                                             (folder_ / "legacy").string());
    }
    void make_user(GameSession& session) {
        auto& users = session.users();
        auto profile = users.entries().empty() ? users.create_user(L"Player") : users.load_user(L"Player");
        users.save_user(profile);
        session.set_user(std::dynamic_pointer_cast<kolta::verdane::User>(profile));
        ASSERT_TRUE(session.has_user());
    }
    fs::path saves(const std::string& key) const {
        return folder_ / "profiles" / session_->user()->id() / "saved_games" / key;
    }

    farm_fakes::SharedTablesLock tables_lock_;
    fs::path folder_;
    kolta::screens::ScreenSystem screens_;
    std::unique_ptr<GameSession> session_;
    std::vector<std::string> refusals_;
    SavedGames::RefusalReport previous_report_;
};

// A campaign autosave left in the legacy profiles folder is taken over through the
// player-files rule: copied once, and not at all where the rule keeps the player's files
// (a demo's replay outside its own homes).
TEST_F(GameSessionTest, ALegacyAutosaveIsTakenOverThroughThePlayerFilesRule) {
    const std::string id = session_->user()->id();
    const fs::path legacy = folder_ / "legacy" / id / "adventure.game";
    const fs::path current = folder_ / "profiles" / id / "adventure.game";
    fs::create_directories(legacy.parent_path());
    std::ofstream(legacy, std::ios::binary) << "legacy autosave";
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "live");
        fs::remove(current);
        if (kept) kolta::set_player_files_kept([](const std::string&) { return true; });
        session_->set_user(session_->user());
        kolta::set_player_files_kept(nullptr);
        EXPECT_EQ(fs::exists(current), !kept);
    }
    std::ifstream in(current, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "legacy autosave");
}

TEST_F(GameSessionTest, ANewAdventurePostsItsLinesInOrderAndIsSavedOnceItsDifficultyIsChosen) {
    const std::size_t before = posted_count();
    session_->user()->add_hero_exp(50);
    session_->new_or_continue_game("adventure");
    ASSERT_NE(session_->game(), nullptr);
    EXPECT_EQ(session_->game()->name(), "adventure");
    EXPECT_EQ(session_->game()->difficulty(), 0);
    EXPECT_EQ(session_->user()->hero_exp(), 0);
    const auto lines = posted_since(before);
    ASSERT_GE(lines.size(), 3u);
    const std::vector<std::string> expected = {"create_game&game_name=adventure", "#new_game",
                                               "game_adventure&action=start"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), expected);
    EXPECT_TRUE(fs::exists(saves("adventure") / "autosave.game"));
    EXPECT_NE(dynamic_cast<kolta::verdane::AdventureGameStarter*>(session_->starter()), nullptr);
    EXPECT_FALSE(session_->user()->is_new_game("adventure"));
}

TEST_F(GameSessionTest, ANewCampaignWritesItsHighScoreTableFromTheDefaults) {
    const std::string table = kolta::verdane::high_score_file("adventure_casual");
    fs::remove(table);
    kolta::verdane::HighScores::drop_instances();
    std::string entries;
    for (int i = 12; i >= 1; --i)
        entries += "<e name=\"p" + std::to_string(i) + "\" days=\"" + std::to_string(i) + "\" money=\"9\"/>";
    const fs::path defaults = kolta::verdane::default_scores_file();
    fs::create_directories(defaults.parent_path());
    std::ofstream(defaults) << "<root><scores><adventure_casual>" << entries << "</adventure_casual></scores></root>";
    session_->new_or_continue_game("adventure");
    ASSERT_TRUE(fs::exists(table));
    kolta::verdane::HighScores::drop_instances();
    kolta::verdane::HighScores read;
    read.set_file_path(table);
    {
        kolta::io::IFStream in(table);
        read.read(in);
        EXPECT_TRUE(in.ok());
    }
    ASSERT_EQ(read.count(), 10);
    EXPECT_EQ(read.records()[0].player_name, L"p1");
    fs::remove(table);
}

TEST_F(GameSessionTest, AnExistingAutosaveIsAskedAboutAndTheAnswersStartOrContinue) {
    session_->new_or_continue_game("adventure");
    session_->end_game();
    ASSERT_EQ(session_->game(), nullptr);
    std::size_t before = posted_count();
    // The question is up: nothing starts until it is answered.
    session_->new_or_continue_game("adventure");
    EXPECT_EQ(session_->game(), nullptr);
    session_->answer_new_or_continue(2, "adventure", "");
    EXPECT_EQ(session_->game(), nullptr);
    EXPECT_TRUE(posted_since(before).empty());
    EXPECT_THROW(session_->answer_new_or_continue(3, "adventure", ""), std::runtime_error);
    session_->answer_new_or_continue(1, "adventure", "");
    ASSERT_NE(session_->game(), nullptr);
    EXPECT_EQ(posted_since(before), (std::vector<std::string>{"load_game&game_name=adventure"}));
}

TEST_F(GameSessionTest, ASlotNumberLoadsTheFileOneBelowIt) {
    session_->new_or_continue_game("adventure");
    SavedGames& store = *session_->saved_games();
    store.slots();
    ASSERT_TRUE(store.save_to_slot(2));
    session_->end_game();
    ASSERT_TRUE(fs::exists(saves("adventure") / "slot_2.game"));
    const std::size_t before = posted_count();
    session_->load_slot(3);
    ASSERT_NE(session_->game(), nullptr);
    EXPECT_EQ(posted_since(before), (std::vector<std::string>{"load_game&game_name=adventure",
                                                              "game_adventure_casual&action=load&slot=3"}));
    // A slot without a file loads nothing and posts only the store's line.
    const std::size_t later = posted_count();
    session_->load_slot(5);
    EXPECT_EQ(session_->game(), nullptr);
    EXPECT_EQ(posted_since(later), (std::vector<std::string>{"load_game&game_name=adventure"}));
}

TEST_F(GameSessionTest, PendingSlotsPostTheirLines) {
    std::size_t before = posted_count();
    session_->set_pending_slot(-1);
    session_->set_pending_slot(2);
    session_->set_pending_challenge_slot(-1);
    EXPECT_EQ(posted_since(before), (std::vector<std::string>{"load_game&slot=2", "load_challenge&slot=-1"}));
    EXPECT_EQ(session_->pending_slot(), 2);
    EXPECT_EQ(session_->pending_challenge_slot(), -1);
}

TEST_F(GameSessionTest, WithoutAUserThereIsNoStoreAndNoGame) {
    session_->new_or_continue_game("adventure");
    session_->set_user(nullptr);
    EXPECT_EQ(session_->saved_games(), nullptr);
    EXPECT_EQ(session_->game(), nullptr);
    session_->save();
    session_->load_slot(0);
    session_->new_or_continue_game("adventure");
    EXPECT_EQ(session_->game(), nullptr);
}

TEST_F(GameSessionTest, TheMainMenuIsLeftAloneAndAnEmptyStackStaysEmpty) {
    session_->to_main_menu();
    screens_.calculate();
    EXPECT_TRUE(screens_.is_empty());
    auto menu = std::make_shared<NamedScreen>(kolta::verdane::kMainMenuScreenName);
    screens_.push(menu);
    screens_.calculate();
    session_->to_main_menu();
    screens_.calculate();
    ASSERT_EQ(screens_.screens().size(), 1u);
    EXPECT_EQ(screens_.top(), menu);
}

TEST_F(GameSessionTest, ADamagedAutosaveIsRefusedAndNothingStarts) {
    session_->new_or_continue_game("adventure");
    session_->end_game();
    const fs::path autosave = saves("adventure") / "autosave.game";
    fs::resize_file(autosave, fs::file_size(autosave) / 2);
    session_->answer_new_or_continue(1, "adventure", "");
    EXPECT_EQ(session_->game(), nullptr);
    EXPECT_TRUE(fs::exists(autosave.string() + ".bad"));
    EXPECT_FALSE(fs::exists(autosave));
    ASSERT_EQ(refusals_.size(), 1u);
    EXPECT_NE(refusals_[0].find(autosave.string()), std::string::npos);
}

TEST_F(GameSessionTest, ACompletedChallengeIsReplayedWithoutAsking) {
    session_->user()->add_mark("snow_completed");
    std::size_t before = posted_count();
    session_->new_or_continue_challenge("champing", "snow");
    ASSERT_NE(session_->game(), nullptr);
    EXPECT_EQ(session_->game()->champing_name(), "snow");
    EXPECT_FALSE(session_->user()->has_mark("snow_completed"));
    const auto lines = posted_since(before);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "game_champing_snow&action=replay");
    EXPECT_NE(dynamic_cast<kolta::verdane::ChampingGameStarter*>(session_->starter()), nullptr);
    session_->save();
    EXPECT_TRUE(fs::exists(saves("champing_snow") / "autosave.game"));
    session_->end_game();
    before = posted_count();
    session_->new_or_continue_challenge("champing", "snow");
    EXPECT_EQ(session_->game(), nullptr);
    session_->answer_new_or_continue(1, "champing", "snow");
    ASSERT_NE(session_->game(), nullptr);
    EXPECT_EQ(session_->game()->champing_name(), "snow");
}

TEST_F(GameSessionTest, SkipSaveKeepsTheSessionFromWritingOnItsWayOut) {
    session_->new_or_continue_game("adventure");
    const fs::path autosave = saves("adventure") / "autosave.game";
    fs::remove(autosave);
    session_->set_skip_save(true);
    session_->end_game();
    EXPECT_FALSE(fs::exists(autosave));
    session_->answer_new_or_continue(0, "adventure", "");
    fs::remove(autosave);
    session_.reset();
    EXPECT_FALSE(fs::exists(autosave));
}

TEST_F(GameSessionTest, QuittingSavesAndTheNextSessionContinues) {
    session_->new_or_continue_game("adventure");
    const int day = session_->game()->day();
    const fs::path autosave = saves("adventure") / "autosave.game";
    fs::remove(autosave);
    session_.reset();
    ASSERT_TRUE(fs::exists(autosave));
    session_ = make_session();
    make_user(*session_);
    session_->answer_new_or_continue(1, "adventure", "");
    ASSERT_NE(session_->game(), nullptr);
    EXPECT_EQ(session_->game()->day(), day);
}

TEST(GameStartersTest, TheRegistryKnowsTheTwoModes) {
    using kolta::verdane::create_game_starter;
    EXPECT_NE(dynamic_cast<kolta::verdane::AdventureGameStarter*>(create_game_starter("adventure").get()), nullptr);
    EXPECT_NE(dynamic_cast<kolta::verdane::ChampingGameStarter*>(create_game_starter("champing").get()), nullptr);
    EXPECT_EQ(create_game_starter("Adventure"), nullptr);
    EXPECT_EQ(create_game_starter(""), nullptr);
}

}  // namespace

// The screen system lets its stack go after the session on the way out, so a game screen
// that asks its host for the game while it is destroyed must find none, not the freed
// session.
TEST_F(GameSessionTest, AHostOutlivingItsSessionAnswersAsIfThereWereNoGame) {
    session_->new_or_continue_game("adventure");
    ASSERT_NE(session_->game(), nullptr);
    kolta::verdane::SessionScreenHost host(*session_);
    ASSERT_EQ(host.game(), session_->game());
    host.set_leaving(true);
    EXPECT_TRUE(host.leaving());

    session_.reset();
    EXPECT_EQ(host.game(), nullptr);
    EXPECT_EQ(host.user(), nullptr);
    EXPECT_EQ(host.screen_system(), nullptr);
    EXPECT_FALSE(host.leaving());
    EXPECT_FALSE(host.save_game());
    EXPECT_EQ(host.pending_game_slot(), -1);
    host.set_leaving(false);
    host.return_to_main_menu();
    EXPECT_EQ(host.width(), 1024);
}
