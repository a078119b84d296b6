// A demo of a run that made new players, then chose one and deleted the other, played
// back by the player who recorded it: his folder holds what the recorded run wrote. The
// replay runs on homes of its own, which start as the player's files stood when the
// recording started, keeps what it writes there and reads it back, so it meets every
// screen as the recording did to its end (the first start's name screen included), ends
// with the same players, and leaves the player's folder as it was. The same for a run
// recorded over a profile with saves, which its replay meets again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "kolta/fakes.h"
#include "platform/text.h"
#include "verdane/game/fakes.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/profiles/users.h"
#include "verdane/game/state/game_session.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/screens/help/how_to_play_screen.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/menus/new_user_screen.h"
#include "verdane/screens/menus/select_user_screen.h"
#include "verdane/widgets/string_button.h"

namespace {

namespace fs = std::filesystem;
namespace vd = kolta::verdane;

using verdane_game_fakes::DemoApp;
using verdane_game_fakes::TestApp;

// The folders the two runs share, handed to each run's process.
constexpr const char* kPlayerHomeVariable = "VERDANE_NEW_PLAYER_HOME";
constexpr const char* kSeenVariable = "VERDANE_NEW_PLAYER_SEEN";
constexpr const char* kDemoVariable = "VERDANE_NEW_PLAYER_DEMO";

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What a run met: its top screens in order (each change once), then its players.
struct Seen {
    std::vector<std::string> screens;
    std::vector<std::string> players;
};

void write_seen(const Seen& seen, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    for (const auto& screen : seen.screens) out << "screen " << screen << '\n';
    for (const auto& player : seen.players) out << "player " << player << '\n';
}

Seen read_seen(const std::string& path) {
    Seen seen;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screen ", 0) == 0) seen.screens.push_back(line.substr(7));
        if (line.rfind("player ", 0) == 0) seen.players.push_back(line.substr(7));
    }
    return seen;
}

std::vector<std::string> players_of(TestApp& app) {
    std::vector<std::string> players;
    if (auto* session = dynamic_cast<vd::GameSession*>(app.screens_session()))
        for (const auto& [name, id] : session->users().entries()) players.push_back(platform::wide_to_utf8(name));
    return players;
}

using fixtures::files_under;

class NewPlayerDemoTest : public verdane_game_fakes::GameFolderTest {
protected:
    // A run of this test's process in the shared player's home (its runtime folder apart).
    std::unique_ptr<DemoApp> make(const char* mode) {
        const std::string home = variable(kPlayerHomeVariable);
        fs::create_directories(home + "_run");
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "_run").c_str(), 1);
        auto app = std::make_unique<DemoApp>(game_folder_, mode, variable(kDemoVariable));
        write_configuration(app->app_config_path(), {{"debug/@show_load_progress", "0"}});
        app->max_frames = 20000;
        return app;
    }
    // Runs this test program's test name in a process of its own with the shared folders.
    static int run_process(const std::string& test, const fs::path& home, const fs::path& seen, const fs::path& demo,
                           const fs::path& output) {
        const std::string command = std::string(kPlayerHomeVariable) + "=\"" + home.string() + "\" " + kSeenVariable +
                                    "=\"" + seen.string() + "\" " + kDemoVariable + "=\"" + demo.string() + "\" \"" +
                                    fs::read_symlink("/proc/self/exe").string() +
                                    "\" --gtest_also_run_disabled_tests --gtest_filter=NewPlayerDemoTest." + test +
                                    " >\"" + output.string() + "\" 2>&1";
        return std::system(command.c_str());
    }
};

// The recorded run, by a player's hand: the first start's name, the profiles from the main
// menu, a second player made there, then that player chosen and deleted and the first one
// chosen again, back in the main menu.
TEST_F(NewPlayerDemoTest, DISABLED_RecordNewPlayers) {
    auto owned = make("-record");
    DemoApp* app = owned.get();
    Seen seen;
    enum class Phase { first_menu, new_player, second_name, second_menu, choose_bob, delete_bob, answer_yes, choose_anna,
                       ok_anna, last_menu, done } phase = Phase::first_menu;
    bool anna_typed = false, bob_typed = false;
    std::string last_top;
    int top_since = 0, acted = 0;
    app->on_frame = [&] {
        const std::string top = app->top_name();
        if (top != last_top) {
            if (!top.empty()) seen.screens.push_back(top);
            last_top = top;
            top_since = app->frames;
        }
        if (phase == Phase::done) return;
        if (verdane_game_fakes::answer_new_user(*app, L"Anna", anna_typed) && phase == Phase::first_menu) return;
        if (phase == Phase::second_name) {
            if (verdane_game_fakes::answer_new_user(*app, L"Bob", bob_typed) && bob_typed) phase = Phase::second_menu;
            return;
        }
        // A person's pace: a click well after the last one, so that two on the same spot
        // never make a double click.
        if (!verdane_game_fakes::settled(*app) || app->frames < top_since + 10 || app->frames < acted + 80 ||
            app->hand_busy())
            return;
        const auto screen = app->screens()->top();
        auto* menu = dynamic_cast<vd::MainMenuScreen*>(screen.get());
        auto* users = dynamic_cast<vd::SelectUserScreen*>(screen.get());
        auto* question = dynamic_cast<vd::MessageScreen*>(screen.get());
        const auto index_of = [&](const std::wstring& name) {
            const auto& names = users->names();
            return int(std::find(names.begin(), names.end(), name) - names.begin());
        };
        const auto click = [&](kolta::fw::Control& control, Phase next) {
            verdane_game_fakes::click_on(*app, control);
            acted = app->frames;
            phase = next;
        };
        if (menu && (phase == Phase::first_menu || phase == Phase::second_menu)) {
            click(*menu->button("logoff"), phase == Phase::first_menu ? Phase::new_player : Phase::choose_bob);
        } else if (users && phase == Phase::new_player) {
            click(users->new_button(), Phase::second_name);
        } else if (users && phase == Phase::choose_bob && index_of(L"Bob") < int(users->names().size())) {
            // The last player comes selected (a click on him would log him in).
            if (users->selected() == index_of(L"Bob")) phase = Phase::delete_bob;
            else click(users->user_button(index_of(L"Bob")), Phase::delete_bob);
        } else if (users && phase == Phase::delete_bob && users->selected() == index_of(L"Bob")) {
            click(users->delete_button(), Phase::answer_yes);
        } else if (question && phase == Phase::answer_yes) {
            click(question->yes_button(), Phase::choose_anna);
        } else if (users && phase == Phase::choose_anna && users->names() == std::vector<std::wstring>{L"Anna"}) {
            // Selected again once the question went, she logs in at a click; else the click
            // selects her and OK logs her in.
            click(users->user_button(0), users->selected() == 0 ? Phase::last_menu : Phase::ok_anna);
        } else if (users && phase == Phase::ok_anna && users->selected() == 0) {
            click(users->ok_button(), Phase::last_menu);
        } else if (menu && phase == Phase::last_menu) {
            // The recording ends here, in the main menu, before the window closes.
            app->SetDemoSuspended(true);
            seen.players = players_of(*app);
            phase = Phase::done;
            app->post(platform::WM_CLOSE);
        }
    };
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
    std::string screens;
    for (const auto& screen : seen.screens) screens += " " + screen;
    ASSERT_EQ(phase, Phase::done) << "the recorded run ends in the main menu, not on " << last_top << ":" << screens;
    write_seen(seen, variable(kSeenVariable));
}

// A recording played back; the screens it meets and the players at its end.
TEST_F(NewPlayerDemoTest, DISABLED_ReplayNewPlayers) {
    auto owned = make("-play");
    DemoApp* app = owned.get();
    Seen seen;
    std::string last_top;
    app->on_frame = [&] {
        const std::string top = app->top_name();
        if (top != last_top && !top.empty()) seen.screens.push_back(top);
        last_top = top;
    };
    bool played_through = false;
    app->on_shutdown = [&] {
        if (!seen.players.empty() || played_through) return;
        played_through = app->played_to_the_end();
        seen.players = players_of(*app);
    };
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
    EXPECT_TRUE(played_through) << "the demo plays to its end, which ends the run";
    write_seen(seen, variable(kSeenVariable));
}

TEST_F(NewPlayerDemoTest, AReplayOfNewPlayersFollowsItsRecordingToItsEnd) {
    const fs::path home = home_ / "player", demo = home_ / "new_players.dmo";
    const fs::path recorded_file = home_ / "recorded.txt", played_file = home_ / "played.txt", output = home_ / "run.log";
    ASSERT_EQ(run_process("DISABLED_RecordNewPlayers", home, recorded_file, demo, output), 0)
        << std::ifstream(output).rdbuf();
    const Seen recorded = read_seen(recorded_file.string());
    ASSERT_EQ(recorded.players, std::vector<std::string>{"Anna"});
    ASSERT_TRUE(fs::exists(demo));
    // The player's folder holds what the recorded run wrote: Anna's profile, no Bob.
    const auto before = files_under(home);
    ASSERT_FALSE(before.empty());

    ASSERT_EQ(run_process("DISABLED_ReplayNewPlayers", home, played_file, demo, output), 0)
        << std::ifstream(output).rdbuf();
    const Seen played = read_seen(played_file.string());
    EXPECT_EQ(played.screens, recorded.screens) << "the replay meets every screen the recording met";
    EXPECT_EQ(played.players, recorded.players);
    EXPECT_EQ(files_under(home), before) << "the player's folder stays as it was";
}

// A player's first run, not replayed: the first start's name, Adventure on Casual, the town,
// a save into the first slot from the game menu, the window closed. His folder then holds
// a profile with its saves.
TEST_F(NewPlayerDemoTest, DISABLED_MakeAProfileWithSaves) {
    auto owned = make("-record");
    DemoApp* app = owned.get();
    bool typed = false, saved = false, done = false;
    int acted = 0;
    app->on_frame = [&] {
        if (done || verdane_game_fakes::answer_new_user(*app, L"Anna", typed)) return;
        if (!verdane_game_fakes::settled(*app) || app->frames < acted + 40 || app->hand_busy()) return;
        bool clicked = false;
        if (!saved) {
            clicked = verdane_game_fakes::step_from_the_main_menu(*app, true, false) ||
                      verdane_game_fakes::step_towards_a_saved_slot(*app, 0, saved);
        } else if (dynamic_cast<vd::TownScreen*>(app->screens()->top().get())) {
            Seen seen;
            seen.players = players_of(*app);
            write_seen(seen, variable(kSeenVariable));
            app->post(platform::WM_CLOSE);
            done = true;
        }
        if (clicked) acted = app->frames;
    };
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
    ASSERT_TRUE(done) << "the first run ends saved in the town, not on " << app->top_name();
}

// The run recorded over that profile, by the player's hand: How to play from the main menu
// and back, Adventure, Continue into the town, a save into the second slot from the game
// menu, back in the town.
TEST_F(NewPlayerDemoTest, DISABLED_RecordOverAProfileWithSaves) {
    auto owned = make("-record");
    DemoApp* app = owned.get();
    Seen seen;
    enum class Phase { help, back, town, saving, done } phase = Phase::help;
    bool saved = false;
    std::string last_top;
    int acted = 0;
    app->on_frame = [&] {
        const std::string top = app->top_name();
        if (top != last_top) {
            if (!top.empty()) seen.screens.push_back(top);
            last_top = top;
        }
        if (phase == Phase::done || !verdane_game_fakes::settled(*app) || app->frames < acted + 40 ||
            app->hand_busy())
            return;
        const auto screen = app->screens()->top();
        bool clicked = false;
        if (phase == Phase::help) {
            auto* menu = dynamic_cast<vd::MainMenuScreen*>(screen.get());
            if (menu && app->screens()->screens().size() == 1 && menu->button("how_to_play")) {
                verdane_game_fakes::click_on(*app, *menu->button("how_to_play"));
                clicked = true;
                phase = Phase::back;
            }
        } else if (phase == Phase::back) {
            if (auto* help = dynamic_cast<vd::HowToPlayScreen*>(screen.get())) {
                verdane_game_fakes::click_on(*app, help->back_button());
                clicked = true;
                phase = Phase::town;
            }
        } else if (phase == Phase::town) {
            if (dynamic_cast<vd::TownScreen*>(screen.get())) phase = Phase::saving;
            else clicked = verdane_game_fakes::step_from_the_main_menu(*app, true, true);
        } else if (!saved) {
            clicked = verdane_game_fakes::step_towards_a_saved_slot(*app, 1, saved);
        } else if (dynamic_cast<vd::TownScreen*>(screen.get())) {
            // The recording ends here, in the town, before the window closes.
            app->SetDemoSuspended(true);
            seen.players = players_of(*app);
            phase = Phase::done;
            app->post(platform::WM_CLOSE);
        }
        if (clicked) acted = app->frames;
    };
    EXPECT_EQ(verdane_game_fakes::run_to_the_end(std::move(owned)), 0);
    std::string screens;
    for (const auto& screen : seen.screens) screens += " " + screen;
    ASSERT_EQ(phase, Phase::done) << "the recorded run ends saved in the town, not on " << last_top << ":" << screens;
    write_seen(seen, variable(kSeenVariable));
}

// A demo recorded over a profile with saves replays from the player's files as its
// recording found them, and meets every screen its recording met (where it had met the
// first start's name screen in empty homes of its own); the player's folder stays as the
// recorded run left it.
TEST_F(NewPlayerDemoTest, AReplayOfARunOverAProfileWithSavesFollowsItsRecording) {
    const fs::path home = home_ / "player", first = home_ / "first.dmo", demo = home_ / "over_a_profile.dmo";
    const fs::path made_file = home_ / "made.txt", recorded_file = home_ / "recorded.txt",
                   played_file = home_ / "played.txt", output = home_ / "run.log";
    ASSERT_EQ(run_process("DISABLED_MakeAProfileWithSaves", home, made_file, first, output), 0)
        << std::ifstream(output).rdbuf();
    ASSERT_EQ(read_seen(made_file.string()).players, std::vector<std::string>{"Anna"});
    ASSERT_EQ(run_process("DISABLED_RecordOverAProfileWithSaves", home, recorded_file, demo, output), 0)
        << std::ifstream(output).rdbuf();
    const Seen recorded = read_seen(recorded_file.string());
    ASSERT_EQ(recorded.players, std::vector<std::string>{"Anna"});
    const auto met = [](const Seen& seen, const std::string& name) {
        return std::find(seen.screens.begin(), seen.screens.end(), name) != seen.screens.end();
    };
    ASSERT_FALSE(met(recorded, vd::kNewUserScreenName)) << "the recording starts over the profile";
    std::cout << "recorded over the profile:";
    for (const auto& screen : recorded.screens) std::cout << ' ' << screen;
    std::cout << '\n';
    const auto before = files_under(home);
    ASSERT_FALSE(before.empty());

    ASSERT_EQ(run_process("DISABLED_ReplayNewPlayers", home, played_file, demo, output), 0)
        << std::ifstream(output).rdbuf();
    const Seen played = read_seen(played_file.string());
    EXPECT_EQ(played.screens, recorded.screens) << "the replay meets every screen the recording met";
    EXPECT_EQ(played.players, recorded.players);
    EXPECT_EQ(files_under(home), before) << "the player's folder stays as the recorded run left it";
}

}  // namespace
