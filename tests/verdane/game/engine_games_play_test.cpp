// The games of the sample scene "engine_games" as a player meets them, in this process:
// the game's application on the scripted window system, opened on the scene by the start
// level. For each host game (shoot the bats, the star sky, move blocks, the monolith
// plates, the bee rondo, swap blocks) the recorded mouse input clicks its box on the floor
// and plays the first half; the window's close saves the game in the middle of it. The
// game started again continues the saved game with the host where it stood, the second
// half of the input wins it, and its completion mark is set. The terminal's password pad
// takes the code of the printed note beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/lw_engine/controls/enter_quest_password_control.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/mini_games/bee_rondo_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/monolith_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/move_blocks_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/shoot_bats_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/star_sky_mini_game_scene_object.h"
#include "fw_game/lw_engine/mini_games/swap_blocks_mini_game_scene_object.h"
#include "fw_game/lw_engine/objects/tasks/password_holder_scene_objects.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/scenes/zoom_objects.h"
#include "kolta/fw/gui/controls/image_buttons.h"
#include "kolta/fw/gui/controls/tooltip.h"
#include "platform/win_messages.h"
#include "verdane/game/fakes.h"

namespace {

namespace fs = std::filesystem;
using namespace kolta::fw_game::lw_engine;
using verdane_game_fakes::PlayedApp;

// One message of the recorded input: wait frames after the one before (after the scene is
// ready to play, for the first), the window gets the mouse message at x, y.
struct Input {
    int wait = 0;
    uint32_t message = 0;
    int x = 0, y = 0;
};
using Recording = std::vector<Input>;

// The mouse moved to a point, pressed and released there, as a player's click comes.
Recording click(int wait, int x, int y) {
    return {{wait, platform::WM_MOUSEMOVE, x, y}, {10, platform::WM_LBUTTONDOWN, x, y}, {2, platform::WM_LBUTTONUP, x, y}};
}

// Pressed at one point, moved in four steps to another and released there.
Recording drag(int wait, int from_x, int from_y, int to_x, int to_y) {
    Recording input{{wait, platform::WM_MOUSEMOVE, from_x, from_y}, {10, platform::WM_LBUTTONDOWN, from_x, from_y}};
    for (int step = 1; step <= 4; ++step)
        input.push_back({3, platform::WM_MOUSEMOVE, from_x + (to_x - from_x) * step / 4, from_y + (to_y - from_y) * step / 4});
    input.push_back({3, platform::WM_LBUTTONUP, to_x, to_y});
    return input;
}

Recording operator+(Recording first, const Recording& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

template <class Host>
bool runs(const BrevinorScene& scene) {
    for (const auto& object : scene.objects())
        if (std::dynamic_pointer_cast<Host>(object)) return true;
    return false;
}

// One host game of the scene: its box, its completion mark and the recorded input of
// both halves of a won game, split where the game is saved.
struct HostGame {
    std::string name;
    std::string mark;
    bool (*running)(const BrevinorScene&);
    Recording first_half, second_half;
};

void PrintTo(const HostGame& game, std::ostream* out) { *out << game.name; }

// The boxes stand on the floor, 80 x 80 each; the games' places are the scene's own.
std::vector<HostGame> host_games() {
    // Move blocks: the board's cells are 64 pixels from (320, 192); the car goes up a
    // cell and the truck down one, then the key drives through to column 4.
    const auto cell = [](int column, int row) { return std::pair{320 + 64 * column + 32, 192 + 64 * row + 32}; };
    const auto [car_x, car_y] = cell(2, 1);
    const auto [truck_x, truck_y] = cell(3, 2);
    const auto [key_x, key_y] = cell(0, 2);
    // Swap blocks: a press near a tile's bottom edge swaps it with the tile below.
    const auto swap_down = [](int wait, int column, int row) { return click(wait, 416 + 64 * column + 32, 288 + 64 * row + 56); };
    // Bee rondo: the bees' places around the wheel, first to eighth; each click rolls its
    // roll out and turns the wheel, which is let run out before the next.
    const int bees[8][2] = {{717, 384}, {657, 529}, {512, 589}, {367, 529}, {307, 384}, {367, 239}, {512, 179}, {657, 239}};
    const auto bee_clicks = [&](std::vector<int> order) {
        Recording input;
        for (int bee : order) input = input + click(150, bees[bee][0], bees[bee][1]);
        return input;
    };
    // Monolith plates: A, B and C in a row; each phase shows its plates before it listens.
    const int plates[3][2] = {{400, 160}, {520, 160}, {640, 160}};
    const auto plate = [&](int wait, int index) { return click(wait, plates[index][0], plates[index][1]); };
    // Shoot the bats: each bat's middle (48 x 32 from its place); one bat is shot before
    // the save, the other two after it.
    const auto shoot = [](int wait, int x, int y) { return click(wait, x + 24, y + 16); };
    // The star sky: each star's middle (24 x 24 from its place); a line is drawn between
    // neighbours of a figure clicked one after the other, half a second apart at least.
    const auto stars = [](int wait, std::vector<std::pair<int, int>> places) {
        Recording input;
        for (const auto& [x, y] : places) {
            input = input + click(wait, x + 12, y + 12);
            wait = 80;
        }
        return input;
    };
    return {
        {"bats", "games_bats_won", runs<ShootBatsMiniGameSceneObject>, click(10, 910, 480) + shoot(100, 150, 80),
         shoot(100, 250, 300) + shoot(100, 800, 150)},
        {"star_sky", "games_star_sky_won", runs<StarSkyMiniGameSceneObject>,
         click(10, 310, 480) + stars(400, {{680, 460}, {760, 230}, {620, 160}}),
         stars(100, {{460, 180}, {380, 250}, {300, 330}, {220, 300}})},
        {"move_blocks", "games_move_blocks_won", runs<MoveBlocksMiniGameSceneObject>,
         click(10, 160, 600) + drag(200, car_x, car_y, car_x, car_y - 64) + drag(60, truck_x, truck_y, truck_x, truck_y + 64),
         drag(100, key_x, key_y, key_x + 256, key_y)},
        {"monolith", "games_monolith_won", runs<MonolithMiniGameSceneObject>,
         click(10, 460, 600) + plate(300, 0) + plate(30, 1),
         plate(450, 1) + plate(30, 2) + plate(30, 0)},
        {"bee_rondo", "games_bee_rondo_won", runs<BeeRondoMiniGameSceneObject>,
         click(10, 310, 600) + bee_clicks({0, 2, 1, 2, 2, 4}), bee_clicks({4, 3, 5, 7, 4, 6})},
        {"swap_blocks", "games_swap_blocks_won", runs<SwapBlocksMiniGameSceneObject>,
         click(10, 160, 480) + swap_down(200, 0, 0), swap_down(100, 2, 1)},
    };
}

class EngineGamesPlayTest : public verdane_game_fakes::GameFolderTest, public ::testing::WithParamInterface<HostGame> {
protected:
    void TearDown() override {
        app_.reset();
        GameFolderTest::TearDown();
    }

    // What a run of the game showed.
    struct Run {
        bool started = false;            // the scene got ready to play
        bool host_at_start = false;      // the host game ran when it did
        bool host_after_input = false;   // and after the input played
        bool marked = false;             // the completion mark was set
        bool saved_on_close = false;
        int settle_timeouts = 0;
    };

    // Starts the game on the scene, plays the input once the scene is ready and closes the
    // window settle frames after the last message, or once the mark is set and the game
    // has left.
    Run play(const Recording& input, const HostGame& host, int settle) {
        Run run;
        app_ = std::make_unique<PlayedApp>(game_folder_, "engine_games_play");
        PlayedApp& app = *app_;
        EXPECT_NO_FATAL_FAILURE(write_configuration(app.app_config_path(), {{"debug/@start_level", "engine_games"}, {"debug/@play_samples", "0"}}));
        app.Init();
        EXPECT_TRUE(app.IsInitialised());
        if (!app.IsInitialised() || !app.session() || !app.session()->user()) return run;
        const fs::path saved_game = app.session()->saved_game_path(app.session()->user());
        int frame = 0, next_at = -1, closing = -1;
        size_t next = 0;
        app.on_frame = [&] {
            ++frame;
            // A run that goes wrong still ends.
            if (frame > 20000) app.post(platform::WM_CLOSE);
            BrevinorScene* scene = app.scene();
            if (!run.started) {
                if (!app.ready() || !app.game_on_top()) return;
                run.started = true;
                run.host_at_start = host.running(*scene);
                next_at = frame + (input.empty() ? 0 : input[0].wait);
            }
            while (next < input.size() && frame >= next_at) {
                const Input& message = input[next++];
                const uint64_t button = message.message == platform::WM_LBUTTONDOWN ? platform::MK_LBUTTON : 0;
                app.post(message.message, button, platform::make_lparam(message.x, message.y));
                if (next < input.size()) next_at = frame + input[next].wait;
            }
            if (next < input.size() || closing >= 0) return;
            if (app.game() && app.game()->has_global_mark(host.mark)) run.marked = true;
            run.host_after_input = scene && host.running(*scene);
            if ((run.marked && !run.host_after_input) || frame >= next_at + settle) {
                closing = frame;
                app.post(platform::WM_CLOSE);
            }
        };
        app.on_close = [&](bool closes) {
            run.saved_on_close = closes && fs::exists(saved_game) && fs::file_size(saved_game) > 0;
        };
        app.Start();
        run.settle_timeouts = app.settle_timeouts;
        EXPECT_TRUE(app.IsShutDown());
        app_.reset();
        return run;
    }

    std::unique_ptr<PlayedApp> app_;
};

TEST_P(EngineGamesPlayTest, TheHostGameSavedMidGameComesBackAndIsWon) {
    const HostGame& host = GetParam();
    const Run first = play(host.first_half, host, 300);
    EXPECT_TRUE(first.started) << "the scene never became ready";
    EXPECT_FALSE(first.host_at_start) << "no game runs before its box is clicked";
    EXPECT_TRUE(first.host_after_input) << "the box started the game and the first half left it running";
    EXPECT_FALSE(first.marked) << "half a game is not won";
    EXPECT_TRUE(first.saved_on_close) << "the window's close saved the game";
    EXPECT_EQ(first.settle_timeouts, 0);

    const Run second = play(host.second_half, host, 3000);
    EXPECT_TRUE(second.started) << "the saved game never became ready";
    EXPECT_TRUE(second.host_at_start) << "the saved game comes back with its host running";
    EXPECT_TRUE(second.marked) << "the second half won the game where the first left it";
    EXPECT_FALSE(second.host_after_input) << "the won game left the scene";
    EXPECT_EQ(second.settle_timeouts, 0);
}

INSTANTIATE_TEST_SUITE_P(HostGames, EngineGamesPlayTest, ::testing::ValuesIn(host_games()),
                         [](const ::testing::TestParamInfo<HostGame>& info) { return info.param.name; });

class EngineGamesPasswordTest : public verdane_game_fakes::GameFolderTest {};

// The printed note lies by the terminal: once it is taken, the terminal's close-up is the
// pad, whose keys are clicked where they are drawn; "72815" sets the scene's mark.
TEST_F(EngineGamesPasswordTest, TheNoteFoundTheTerminalsPadTakesItsCode) {
    PlayedApp app(game_folder_, "engine_games_password");
    ASSERT_NO_FATAL_FAILURE(write_configuration(app.app_config_path(), {{"debug/@start_level", "engine_games"}, {"debug/@play_samples", "0"}}));
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    const std::string zoom_path = "root/scenes/engine_games/objects/terminal_zoom";
    enum Step { waiting, note, terminal, typing, submitted, done };
    Step step = waiting;
    int frame = 0, step_at = 0;
    size_t typed = 0;
    bool holder = false, note_taken = false, pad_seen = false, marked = false;
    const auto click_at = [&](int x, int y) {
        const int64_t at = platform::make_lparam(x, y);
        app.post(platform::WM_MOUSEMOVE, 0, at);
        app.post(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
        app.post(platform::WM_LBUTTONUP, 0, at);
    };
    const auto click_on = [&](const kolta::fw::Control& control) {
        const auto at = control.get_absolute_position();
        const auto size = control.get_dimensions();
        click_at(at.x + size.width / 2, at.y + size.height / 2);
    };
    app.on_frame = [&] {
        ++frame;
        if (frame > 20000) app.post(platform::WM_CLOSE);
        BrevinorScene* scene = app.scene();
        if (step == waiting) {
            if (!app.ready() || !app.game_on_top()) return;
            holder = find_password_holder(*scene) != nullptr;
            step = note;
            step_at = frame;
        }
        if (!scene || frame < step_at + 40) return;
        const auto view = scene->zoom_objects().view(zoom_path);
        auto* pad = view && view->tooltip ? dynamic_cast<EnterQuestPasswordControl*>(view->tooltip->get_content().get())
                                          : nullptr;
        if (step != submitted) step_at = frame;
        if (step == note) {
            click_at(680 + 16, 470 + 12);
            step = terminal;
        } else if (step == terminal) {
            const auto note_left = find_renderable_scene_object(*scene, "note");
            note_taken = !note_left || !note_left->is_visible();
            click_at(570 + 40, 440 + 40);
            step = typing;
        } else if (step == typing) {
            if (!pad) {
                if (frame > 3000) ADD_FAILURE() << "the terminal's pad never opened";
                return;
            }
            pad_seen = true;
            EXPECT_EQ(pad->expected_password(), "72815");
            const std::string code = "72815";
            if (typed < code.size()) {
                click_on(*pad->digit_button(unsigned(code[typed++] - '0')));
                return;
            }
            click_on(*pad->submit_button());
            step = submitted;
        } else if (step == submitted) {
            marked = app.game() && app.game()->has_global_mark("games_password_won");
            if (marked || frame > step_at + 2000) {
                step = done;
                app.post(platform::WM_CLOSE);
            }
        }
    };
    app.Start();
    EXPECT_TRUE(app.IsShutDown());
    EXPECT_TRUE(holder) << "the printed note put its password into the scene";
    EXPECT_TRUE(note_taken) << "a click takes the note";
    EXPECT_TRUE(pad_seen);
    EXPECT_EQ(typed, 5u);
    EXPECT_TRUE(marked) << "the pad took the note's code";
    EXPECT_EQ(step, done);
}

}  // namespace
