// The game as a player meets the hidden-object scene, in this process: the game's
// application on the scripted window system, opened on the sample study by the start
// level, plays a recorded input file and is watched frame by frame.
//
// The run is the same every time: the scripted clock moves one frame period per frame, and
// before each frame the test waits (on the wall clock, up to a generous cap) until the
// game's worker threads are done, so that their work always lands in the same frame.
#include "verdane/game/app/verdane_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "framework/paks/pak_interface.h"
#include "fw_game/gui/base_game_screen.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/actions.h"
#include "fw_game/lw_engine/actions/necessary_objects_by_name.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/next_scene_preparer.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/core/scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "kolta/config/app_config.h"
#include "kolta/crt_rand.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw_helpers/rand.h"
#include "platform/fakes.h"
#include "verdane/game/fakes.h"
#include "platform/win_messages.h"
#include "verdane/registrations.h"
#include "verdane/samples/walks/menu_walk.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kSeed = 7;
using kolta::fw_game::lw_engine::BrevinorGameSession;
using kolta::fw_game::lw_engine::BrevinorScene;
using kolta::fw_game::lw_engine::NecessaryObjectsByNameSceneObject;
using kolta::fw_game::lw_engine::Quillmere3Game;

// One line of the recorded input: at this frame (counted from the first frame the study
// is ready to play) the window gets the message at x, y; "keydown" carries the key's code
// in x, "probe" writes down the scene and the names it lists, "close" closes the window.
struct Step {
    int frame = 0;
    std::string message;
    int x = 0, y = 0;
};

std::vector<Step> read_steps(const fs::path& path) {
    std::vector<Step> steps;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Step step;
        if (fields >> step.frame >> step.message) {
            fields >> step.x >> step.y;
            steps.push_back(step);
        }
    }
    return steps;
}

using verdane_game_fakes::PlayedApp;

std::shared_ptr<NecessaryObjectsByNameSceneObject> find_task(const BrevinorScene& scene) {
    for (const auto& object : scene.objects())
        if (auto task = std::dynamic_pointer_cast<NecessaryObjectsByNameSceneObject>(object)) return task;
    return nullptr;
}

// The names the scene's list shows, in order.
std::vector<std::string> listed(const BrevinorScene& scene) {
    std::vector<std::string> names;
    if (const auto task = find_task(scene))
        for (size_t i = 0; i < task->visible_count(); ++i) names.push_back(task->visible_item(i)->name());
    return names;
}

// The scene and the names it lists.
std::string probe(const BrevinorScene& scene) {
    std::string text = scene.name() + ":";
    for (const std::string& name : listed(scene)) text += " " + name;
    return text;
}

// The listed object under the point, or "".
std::string listed_at(const BrevinorScene& scene, int x, int y) {
    for (const std::string& name : listed(scene)) {
        const auto object = kolta::fw_game::lw_engine::find_scene_object(scene, name);
        if (!object) continue;
        const auto at = object->position();
        const auto size = object->dimensions();
        if (x >= at.x && y >= at.y && x < at.x + size.width && y < at.y + size.height) return name;
    }
    return {};
}

class HiddenObjectPlayTest : public verdane_game_fakes::GameFolderTest {
protected:
    // The game's own configuration, with the study as its start level and the showcases'
    // start-up walks played first when samples is set.
    void write_configuration(PlayedApp& app, bool samples) {
        GameFolderTest::write_configuration(
            app.app_config_path(), {{"debug/@start_level", "engine_study"}, {"debug/@play_samples", samples ? "1" : "0"}});
    }
    void TearDown() override {
        app_.reset();
        GameFolderTest::TearDown();
    }

public:
    // What a played input file showed.
    struct Record {
        int settle_timeouts = 0;
        std::string first_scene, second_scene;
        std::vector<std::string> probes, clicked, found, events;
        bool saved_before_detach = false;
        std::string saved_scene;  // the current scene of the game in the saved file
        bool saved_on_close = false, window_open_on_close = false, shut_down = false;
    };

protected:
    void play(const std::string& input, Record& record, bool samples = false);

    std::unique_ptr<PlayedApp> app_;
};

// The scene of the Quillmere3 game the file holds, or what went wrong.
std::string saved_scene_of(const fs::path& file) {
    const auto game = kolta::fw_game::lw_engine::load_game_file(file.string());
    auto* loaded = dynamic_cast<Quillmere3Game*>(game.get());
    if (!loaded) return "no Quillmere3 game";
    return loaded->current_scene() ? loaded->current_scene()->name() : std::string("no scene");
}

void HiddenObjectPlayTest::play(const std::string& input, Record& record, bool samples) {
    const auto steps = read_steps(fs::path(KOLTA_TEST_DATA_DIR) / "verdane" / input);
    ASSERT_FALSE(steps.empty());
    app_ = std::make_unique<PlayedApp>(game_folder_, "hidden_object_play");
    PlayedApp& app = *app_;
    ASSERT_NO_FATAL_FAILURE(write_configuration(app, samples));
    app.Init();
    ASSERT_TRUE(app.IsInitialised());
    // The start-up walks draw random numbers as their threads allow; the play starts from
    // one seed.
    Fw::SeedRand(kSeed);
    kolta::crt_srand(kSeed);
    BrevinorGameSession* session = app.session();
    ASSERT_TRUE(session);
    ASSERT_TRUE(app.game()) << "the start level attaches the hidden-object game";
    ASSERT_TRUE(session->user());
    const fs::path saved_game = session->saved_game_path(session->user());

    app.watch = std::make_unique<kolta::fw_game::logic::ActionSubscriptions>(session->action_dispatcher());
    app.watch->subscribe(kolta::fw_game::lw_engine::scene_complete_action(),
                         [&](const auto&) { record.events.push_back("scene_complete"); });
    app.watch->subscribe(kolta::fw_game::logic::detach_game_action(), [&](const auto&) {
        record.events.push_back("detach_game");
        record.saved_before_detach = fs::exists(saved_game) && fs::file_size(saved_game) > 0;
        if (record.saved_before_detach) record.saved_scene = saved_scene_of(saved_game);
    });

    int start = -1, frame = 0;
    size_t next = 0;
    app.on_frame = [&] {
        ++frame;
        // A generous cap: a run that goes wrong, the study never ready among them, still ends.
        if (frame > 20000) app.post(platform::WM_CLOSE);
        BrevinorScene* scene = app.scene();
        if (start < 0) {
            // The start-up walk through the game menu, when asked for, goes first; then the
            // study is played, once the logos have left it on top as a player sees it.
            if ((samples && !kolta::verdane::menu_walk_done()) || !app.ready() || !app.game_on_top() ||
                listed(*scene).empty())
                return;
            start = frame;
            // The frames the start took (the walk through the game menu waits for screens
            // whose loading threads decide when they come) drew numbers too: the play
            // itself starts from the seed again.
            Fw::SeedRand(kSeed);
            kolta::crt_srand(kSeed);
            record.first_scene = scene->name();
        }
        if (scene && app.ready() && record.second_scene.empty() && scene->name() != record.first_scene)
            record.second_scene = scene->name();
        // A click's name is found once the list no longer shows it.
        if (scene && record.found.size() < record.clicked.size()) {
            const auto names = listed(*scene);
            const std::string& name = record.clicked[record.found.size()];
            if (std::find(names.begin(), names.end(), name) == names.end()) record.found.push_back(name);
        }
        while (next < steps.size() && steps[next].frame <= frame - start) {
            const Step& step = steps[next++];
            const int64_t at = platform::make_lparam(step.x, step.y);
            if (step.message == "probe") {
                record.probes.push_back(scene ? probe(*scene) : std::string("no scene"));
            } else if (step.message == "mousemove") {
                app.post(platform::WM_MOUSEMOVE, 0, at);
            } else if (step.message == "lbuttondown") {
                if (const std::string name = scene ? listed_at(*scene, step.x, step.y) : std::string(); !name.empty())
                    record.clicked.push_back(name);
                app.post(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
            } else if (step.message == "lbuttonup") {
                app.post(platform::WM_LBUTTONUP, 0, at);
            } else if (step.message == "keydown") {
                app.post(platform::WM_KEYDOWN, uint64_t(step.x));
                app.post(platform::WM_KEYUP, uint64_t(step.x));
            } else if (step.message == "close") {
                app.post(platform::WM_CLOSE);
            }
        }
    };
    app.on_close = [&](bool closes) {
        record.saved_on_close = closes && fs::exists(saved_game) && fs::file_size(saved_game) > 0;
        record.window_open_on_close = app.windows.destroyed == 0;
        if (record.saved_on_close) record.saved_scene = saved_scene_of(saved_game);
    };
    app.Start();
    record.settle_timeouts = app.settle_timeouts;
    record.shut_down = app.IsShutDown();
    EXPECT_GE(start, 0) << "the study never became ready";
}

// The study played to its end: each click on a listed name takes it off the list, the
// last find fades to the garden, and the menu's "Save and exit" saves before the game
// leaves (which ends the program: it has no other screen).
void expect_study_played_to_its_end(const HiddenObjectPlayTest::Record& record) {
    EXPECT_EQ(record.settle_timeouts, 0) << "the game's threads finished within the cap before each frame";
    EXPECT_EQ(record.first_scene, "engine_study");
    EXPECT_EQ(record.probes, (std::vector<std::string>{"engine_study: acorn leaf", "engine_study: leaf",
                                                       "engine_study: pebble", "engine_study: feather",
                                                       "engine_garden:"}));
    EXPECT_EQ(record.clicked, (std::vector<std::string>{"acorn", "leaf", "pebble", "feather"}));
    EXPECT_EQ(record.found, record.clicked) << "each click takes its name off the list";
    EXPECT_EQ(record.second_scene, "engine_garden") << "the study's end fades to the garden";
    EXPECT_EQ(record.events, (std::vector<std::string>{"scene_complete", "detach_game"})) << "scene_complete comes once";
    EXPECT_TRUE(record.saved_before_detach) << "save and exit writes the saved game before the game leaves";
    EXPECT_EQ(record.saved_scene, "engine_garden");
    EXPECT_TRUE(record.shut_down);
}

// A plain start: nothing plays itself before the player's input.
TEST_F(HiddenObjectPlayTest, ClicksFindTheStudysNamesUntilTheGardenAndSaveAndExitSavesFirst) {
    Record record;
    ASSERT_NO_FATAL_FAILURE(play("hidden_object_input.txt", record));
    expect_study_played_to_its_end(record);
}

// The showcases' start-up walks (the sample scenes played headless, the game-menu walk
// over the study) leave the study to play alike.
TEST_F(HiddenObjectPlayTest, AfterTheSampleWalksTheStudyPlaysAlike) {
    Record record;
    ASSERT_NO_FATAL_FAILURE(play("hidden_object_input.txt", record, true));
    expect_study_played_to_its_end(record);
}

// A window close while the study is played saves the game, then closes.
TEST_F(HiddenObjectPlayTest, AWindowCloseSavesTheGameThenCloses) {
    Record record;
    ASSERT_NO_FATAL_FAILURE(play("hidden_object_close_input.txt", record));
    EXPECT_EQ(record.settle_timeouts, 0);
    EXPECT_EQ(record.probes, (std::vector<std::string>{"engine_study: leaf"}));
    EXPECT_EQ(record.found, (std::vector<std::string>{"acorn"}));
    EXPECT_TRUE(record.saved_on_close) << "the close saved the game";
    EXPECT_TRUE(record.window_open_on_close) << "the game is saved before the window goes";
    EXPECT_EQ(record.saved_scene, "engine_study");
    EXPECT_EQ(record.events, std::vector<std::string>{}) << "the close leaves the game attached while it saves";
    EXPECT_TRUE(record.shut_down);
}

}  // namespace
