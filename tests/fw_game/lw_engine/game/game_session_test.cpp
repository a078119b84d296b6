#include "fw_game/lw_engine/game/game_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/user.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/fakes.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "kolta/fw/web_statistics.h"

using namespace lw_engine_fakes;
namespace fs = std::filesystem;

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameSessionTest : public EngineGameTest {
protected:
    // A played game of the sample scenario and its main file.
    std::shared_ptr<BrevinorGame> played_game(float seconds) {
        auto game = sample_game();
        kolta::fw_game::logic::BaseGameSession session;
        session.attach_game(game, false);
        session.update(0.0f);
        session.update(seconds);
        session.detach_game();
        return game;
    }
    static float play_time_of(const std::shared_ptr<kolta::fw_game::logic::BaseGame>& game) {
        auto* engine = dynamic_cast<BrevinorGame*>(game.get());
        return engine ? engine->play_time() : -1.0f;
    }

    void SetUp() override {
        EngineGameTest::SetUp();
        main_file = fs::absolute("profiles/1/game.sav").string();
    }

    std::string main_file;
};

TEST_F(GameSessionTest, SavedFileIsByteExactAndEndsWithTheIgnoreBlock) {
    const auto game = played_game(1.5f);
    ASSERT_TRUE(save_game_file(game, main_file));
    EXPECT_FALSE(fs::exists(main_file + ".tmp"));
    const std::string first = read_all(main_file);
    EXPECT_EQ(first.substr(0, 17), "kolta::io::Stream");
    const std::string end = "@#save_ignores_end#@";
    EXPECT_EQ(first.substr(first.size() - end.size()), end);
    auto loaded = load_game_file(main_file);
    ASSERT_TRUE(loaded);
    EXPECT_FLOAT_EQ(play_time_of(loaded), 1.5f);
    ASSERT_TRUE(save_game_file(loaded, main_file));
    EXPECT_EQ(read_all(main_file), first);
    EXPECT_EQ(read_all(saved_game_backup(main_file, 1)), first);
}

TEST_F(GameSessionTest, BackupsMoveUpAfterTheNewFileIsWritten) {
    EXPECT_EQ(saved_game_backup(main_file, 10), fs::absolute("profiles/1/game10.sav").string());
    const auto game = played_game(1.0f);
    write_file("profiles/1/game.sav", "old main");
    write_file("profiles/1/game3.sav", "old third");
    ASSERT_TRUE(save_game_file(game, main_file));
    EXPECT_EQ(read_all(saved_game_backup(main_file, 1)), "old main");
    EXPECT_EQ(read_all(saved_game_backup(main_file, 4)), "old third");
    EXPECT_FALSE(fs::exists(saved_game_backup(main_file, 3)));
    EXPECT_FALSE(fs::exists(saved_game_backup(main_file, 2)));
    // Eleven saves keep ten backups.
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(save_game_file(game, main_file));
    EXPECT_TRUE(fs::exists(saved_game_backup(main_file, 10)));
    EXPECT_FALSE(fs::exists(saved_game_backup(main_file, 11)));
}

TEST_F(GameSessionTest, FailedWriteLeavesEveryEarlierFile) {
    const auto game = played_game(1.0f);
    write_file("profiles/1/game.sav", "old main");
    write_file("profiles/1/game1.sav", "old first");
    // The temporary file cannot be made: a folder stands in its place.
    fs::create_directories(main_file + ".tmp/x");
    EXPECT_FALSE(save_game_file(game, main_file));
    EXPECT_EQ(read_all(main_file), "old main");
    EXPECT_EQ(read_all(saved_game_backup(main_file, 1)), "old first");
    EXPECT_FALSE(fs::exists(saved_game_backup(main_file, 2)));
}

TEST_F(GameSessionTest, DamagedFilesFallBackToTheNextBackup) {
    ASSERT_TRUE(save_game_file(played_game(1.0f), main_file));
    ASSERT_TRUE(save_game_file(played_game(2.0f), main_file));
    // game.sav (2 s) is cut short: game1.sav (1 s) is read.
    const std::string whole = read_all(main_file);
    write_file("profiles/1/game.sav", whole.substr(0, whole.size() / 2));
    EXPECT_FLOAT_EQ(play_time_of(load_game_file(main_file)), 1.0f);
    // The damaged save is set aside, so the next save does not push it into the backups.
    EXPECT_EQ(read_all(main_file + ".bad"), whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(fs::exists(main_file));
    const std::string first_backup = read_all(saved_game_backup(main_file, 1));
    ASSERT_TRUE(save_game_file(played_game(3.0f), main_file));
    EXPECT_EQ(read_all(saved_game_backup(main_file, 1)), first_backup);
    EXPECT_FALSE(fs::exists(saved_game_backup(main_file, 2)));
    fs::remove(main_file);
    write_file("profiles/1/game.sav", "not a saved game");
    EXPECT_FLOAT_EQ(play_time_of(load_game_file(main_file)), 1.0f);
    EXPECT_EQ(read_all(main_file + ".bad"), "not a saved game");
    fs::remove(saved_game_backup(main_file, 1));
    EXPECT_FALSE(load_game_file(main_file));
}

TEST_F(GameSessionTest, DiscardedFileLeavesTheStatisticsBlockUnapplied) {
    auto& statistics = kolta::fw::WebStatistics::instance();
    statistics.apply_ingame({7, 70});
    ASSERT_TRUE(save_game_file(played_game(1.0f), main_file));
    std::string bytes = read_all(main_file);
    // The statistics block is read whole, then the ignore block breaks off.
    statistics.apply_ingame({9, 90});
    write_file("profiles/1/game.sav", bytes.substr(0, bytes.size() - 5));
    EXPECT_FALSE(load_game_file(main_file));
    kolta::fw::WebStatistics::InGameData data;
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        statistics.save_ingame(out);
    }
    kolta::io::IStream in(&buffer);
    ASSERT_TRUE(kolta::fw::WebStatistics::read_ingame(in, data));
    EXPECT_EQ(data.game, 9u);
    write_file("profiles/1/game.sav", bytes);
    EXPECT_TRUE(load_game_file(main_file));
}

TEST_F(GameSessionTest, SessionServesSaveThenLoadRequests) {
    const std::string profiles = fs::absolute("profiles").string();
    {
        BrevinorGameSession session(profiles);
        auto user = session.users().create_user(L"Ann");
        session.set_user(user);
        auto game = sample_game();
        session.attach_game(game, false);
        session.update(0.0f);
        // The switch into the first scene saved the game already.
        const std::string file = profiles + "/" + user->id() + "/game.sav";
        EXPECT_TRUE(fs::exists(file));
        session.action_dispatcher().dispatch(kolta::fw_game::logic::BaseAction(save_game_action()));
        session.action_dispatcher().dispatch(kolta::fw_game::logic::BaseAction(load_game_action()));
        EXPECT_TRUE(session.save_requested() && session.load_requested());
        session.update(0.5f);
        EXPECT_FALSE(session.save_requested() || session.load_requested());
        ASSERT_TRUE(session.game());
        EXPECT_NE(session.game(), game);
        EXPECT_FLOAT_EQ(play_time_of(session.game()), 0.5f);
        session.delete_current_saved_game();
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(fs::exists(profiles + "/" + user->id() + "/game1.sav"));
        session.detach_game();
    }
}

// A session of one user with the sample game attached and saved once by the switch into
// its first scene.
class SessionRequestsTest : public GameSessionTest {
protected:
    void SetUp() override {
        GameSessionTest::SetUp();
        profiles = fs::absolute("profiles").string();
        session = std::make_shared<BrevinorGameSession>(profiles);
        user = session->users().create_user(L"Ann");
        session->set_user(user);
        game = sample_game();
        session->attach_game(game, false);
        session->update(0.0f);
        file = profiles + "/" + user->id() + "/game.sav";
        ASSERT_TRUE(fs::exists(file));
        attaches = 0;
        watch = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session->action_dispatcher());
        watch->subscribe(kolta::fw_game::logic::ActionType("attach_game"),
                         [this](const kolta::fw_game::logic::BaseAction&) { ++attaches; });
    }
    void TearDown() override {
        watch.reset();
        if (session->game()) session->detach_game();
        session.reset();
        GameSessionTest::TearDown();
    }
    void request(const char* type) {
        session->action_dispatcher().dispatch(kolta::fw_game::logic::BaseAction(kolta::fw_game::logic::ActionType(type)));
    }
    bool backup(int n) const { return fs::exists(saved_game_backup(file, n)); }

    std::string profiles;
    std::string file;
    std::shared_ptr<BrevinorGameSession> session;
    std::shared_ptr<kolta::fw_game::logic::User> user;
    std::shared_ptr<BrevinorGame> game;
    std::unique_ptr<kolta::fw_game::logic::ActionSubscriptions> watch;
    int attaches = 0;
};

TEST_F(SessionRequestsTest, TwoSaveRequestsBeforeAnUpdateSaveOnce) {
    request("save_game");
    request("save_game");
    EXPECT_FALSE(backup(1)) << "nothing happens inside the dispatch";
    session->update(0.1f);
    EXPECT_TRUE(backup(1));
    EXPECT_FALSE(backup(2));
    session->update(0.1f);
    EXPECT_FALSE(backup(2));
}

TEST_F(SessionRequestsTest, ALoadAskedBeforeASaveReadsTheSave) {
    session->update(1.0f);
    request("load_game");
    request("save_game");
    session->update(0.25f);
    ASSERT_TRUE(session->game());
    EXPECT_NE(session->game(), game);
    EXPECT_EQ(attaches, 1);
    // The loaded game is the one saved in the same update: the play time it had then.
    EXPECT_FLOAT_EQ(play_time_of(session->game()), 1.25f);
}

TEST_F(SessionRequestsTest, NoReadableSaveKeepsTheGameAndAttachesNothing) {
    session->delete_current_saved_game();
    write_file("profiles/" + user->id() + "/game.sav", "damaged");
    for (int n = 1; n <= saved_game_backups; ++n) fs::remove(saved_game_backup(file, n));
    request("load_game");
    session->update(0.1f);
    EXPECT_EQ(session->game(), game);
    EXPECT_EQ(attaches, 0);
    EXPECT_FALSE(session->load_requested());
}

TEST_F(SessionRequestsTest, OtherActionsLeaveTheRequestsAlone) {
    request("save_gamex");
    request("pause");
    EXPECT_FALSE(session->save_requested() || session->load_requested());
    request("load_game");
    request("attach_game");
    EXPECT_FALSE(session->save_requested());
    EXPECT_TRUE(session->load_requested());
}

TEST_F(SessionRequestsTest, ASaveThatCannotBeWrittenIsSpent) {
    // A folder in the way of the temporary file: the write fails and is logged.
    fs::create_directories(file + ".tmp/blocker");
    const auto before = fs::last_write_time(file);
    request("save_game");
    session->update(0.1f);
    EXPECT_FALSE(session->save_requested());
    EXPECT_EQ(fs::last_write_time(file), before);
    EXPECT_FALSE(backup(1));
}

// A screen system that runs the fixture's session.
class SessionScreens : public kolta::fw_game::gui::GameScreenSystem {
public:
    explicit SessionScreens(std::shared_ptr<BrevinorGameSession> session)
        : GameScreenSystem(nullptr), session_(std::move(session)) {}
    std::shared_ptr<kolta::fw_game::logic::BaseGameSession> create_session() override { return session_; }

private:
    std::shared_ptr<BrevinorGameSession> session_;
};

TEST_F(SessionRequestsTest, ARequestMadeWhilePausedRunsInTheFirstUpdateAfterThePause) {
    SessionScreens screens(session);
    screens.init();
    request("pause");
    request("save_game");
    screens.after_calculate();
    EXPECT_FALSE(backup(1));
    EXPECT_TRUE(session->save_requested());
    request("resume");
    screens.after_calculate();
    EXPECT_TRUE(backup(1));
    EXPECT_FALSE(session->save_requested());
}

}  // namespace
