// The farm's first hidden-object mini game as a player meets it, in this process: the
// game's application on the scripted window system with the game's own data paks. A
// newcomer types a name and starts an adventure from the main menu; with the town on top
// the farm is asked for "hidden_object_1", as the quest action does; the loading screen
// comes and goes, the hint button's tutorial comes over the idle scene with its words, the
// scene is played on the mini game's screen with the farm's hint and skip buttons, its
// menu button and its task panel, and the carrot is found by a click.
// The window is closed in the middle of it; at the next start Adventure and Continue take
// the game up again, the mini game comes back with the carrot found, the watering can is
// found, the completion actions run once and the town is back on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game_objects/guide_game_object.h"
#include "fw_game/lw_engine/objects/core/material_scene_object.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/screens/basic_screen.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/screens/screen_system.h"
#include "platform/win_messages.h"
#include "verdane/game/fakes.h"
#include "verdane/game/road_walk.h"
#include "verdane/game/screen_checks.h"
#include "verdane/game/state/game.h"
#include "verdane/game/startup/game_main.h"
#include "verdane/game/state/game_session.h"
#include "verdane/game/state/named_action.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_controls.h"
#include "verdane/mini_games/hidden_mini_game_objects.h"
#include "verdane/mini_games/hidden_mini_game_screens.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/menus/select_difficult_screen.h"
#include "verdane/screens/between_days/town_screen.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

namespace fs = std::filesystem;
using kolta::fw_game::lw_engine::BrevinorGame;
using kolta::fw_game::lw_engine::BrevinorScene;

using PlayApp = verdane_game_fakes::SettledApp;
using verdane_game_fakes::shown_at;

class HiddenMiniGamePlayTest : public verdane_game_fakes::GameFolderTest {};

TEST_F(HiddenMiniGamePlayTest, TheFirstMiniGameIsStartedFromTheTownLeftResumedAndWonByClicks) {
    enum Step { menu, difficulty, farm, town, loading, tutored, playing, hinting, leaving, continuing, resumed, won, done };
    std::vector<std::string> tops;
    std::vector<std::string> found;
    int clicks = 0, loadings = 0, completions = 0;
    bool corner = false, menu_button = false, resumed_with_carrot_found = false, guide = true;
    std::string hinted;
    bool carrot_leaves = false, carrot_tip_side = false;
    int hint_frame = 0;
    kolta::math::Point2<int> hint_at{0, 0}, skip_at{0, 0};
    std::string task;
    bool tutorial = false;
    std::vector<std::string> drawn_faults;
    const std::filesystem::path log = verdane_game_fakes::open_log_file();
    // One start of the game: a new adventure played until the carrot is found and the
    // window closed, or the saved one continued and won.
    const auto round = [&](bool continuing_game) {
        auto owned = std::make_unique<PlayApp>(game_folder_);
        PlayApp* app = owned.get();
        ASSERT_NO_FATAL_FAILURE(write_configuration(app->app_config_path(), {{"debug/@show_load_progress", "0"}}));
        Step step = menu;
        int step_frame = 0, marks_set = 0, subscription = -1, gone_at = -1, tutorial_at = -1, waited = 0;
        const std::uintmax_t log_start = fs::file_size(log);
        bool typed = false;
        kolta::verdane::Game* farm_game = nullptr;
        // Clicks the first thing not found yet that shows.
        const auto find_next = [&](BrevinorScene& scene) {
            for (const char* name : {"carrot", "watering_can"}) {
                int x = 0, y = 0;
                if (std::find(found.begin(), found.end(), name) != found.end()) continue;
                if (!shown_at(scene, name, x, y)) continue;
                app->click(x, y);
                found.push_back(name);
                ++clicks;
                return;
            }
        };
        app->on_frame = [&] {
            // A first start asks for the profile's name.
            if (verdane_game_fakes::answer_new_user(*app, L"Mina", typed)) return;
            const std::string top = app->top_name();
            if (tops.empty() || tops.back() != top) {
                tops.push_back(top);
                if (top == kolta::verdane::kLoadingHiddenMiniGameScreenName) ++loadings;
            }
            auto* system = app->screens();
            if (step == done || !system->is_idle() || app->frames < step_frame + 3) return;
            if (auto* opening = dynamic_cast<kolta::fw::BasicScreen*>(system->top().get()))
                if (opening->is_effect_shown()) return;
            auto* session = app->session();
            ASSERT_TRUE(session);
            const int at_frame = app->frames;
            BrevinorScene* scene = app->scene();
            int x = 0, y = 0;
            if (step == menu) {
                auto* main_menu = dynamic_cast<kolta::verdane::MainMenuScreen*>(system->top().get());
                if (!main_menu) return;
                verdane_game_fakes::click_on(*app, *main_menu->button("adventure"));
                step = continuing_game ? continuing : difficulty;
            } else if (step == difficulty) {
                auto* select = dynamic_cast<kolta::verdane::SelectDifficultScreen*>(system->top().get());
                if (!select) return;
                verdane_game_fakes::click_on(*app, select->casual_button());
                step = farm;
            } else if (step == continuing) {
                auto* ask = dynamic_cast<kolta::verdane::NewOrContinueGameScreen*>(system->top().get());
                if (!ask) return;
                verdane_game_fakes::click_on(*app, ask->continue_button());
                step = resumed;
            } else if (step == farm) {
                if (!session->game() || top == kolta::verdane::kSelectDifficultScreenName) return;
                // The mini game is asked for in the town, as the quest's action asks for it.
                verdane_game_fakes::stand_in_the_town(*app);
                step = town;
            } else if (step == town) {
                if (top != kolta::verdane::kTownScreenName) return;
                session->game()->set_pending_mini_game("hidden_object_1");
                step = loading;
            } else if (step == loading) {
                if (top != kolta::verdane::kHiddenMiniGameScreenName || !scene || !shown_at(*scene, "carrot", x, y)) {
                    if (at_frame > 15000) ADD_FAILURE() << "the mini game never showed, top " << top;
                    return;
                }
                EXPECT_EQ(scene->name(), "hidden_object_1");
                auto* game = dynamic_cast<kolta::verdane::HiddenMiniGameGame*>(app->engine_game());
                ASSERT_TRUE(game);
                EXPECT_EQ(game->name(), "hidden_object_1");
                step = continuing_game ? playing : tutored;
            } else if (step == tutored) {
                // The charged hint button's tutorial comes once the scene has stood idle; its
                // words are drawn whole, in their font.
                ASSERT_TRUE(scene);
                const auto& shown = scene->dialog_manager().control();
                const bool up = shown && shown->dialog_path().ends_with("/tutorial_hint_button");
                if (up && tutorial_at < 0) tutorial_at = at_frame;
                if (tutorial_at < 0 || at_frame < tutorial_at + 60) {
                    if (at_frame > 30000) {
                        ADD_FAILURE() << "the hint button's tutorial never came";
                        step = playing;
                    }
                    return;
                }
                if (!tutorial) {
                    tutorial = true;
                    for (const std::string& line :
                         verdane_game_fakes::missing_lines(verdane_game_fakes::read_log_from(log, log_start)))
                        drawn_faults.push_back(line);
                }
                // Read, it is clicked away; the tutorial waits on the wall clock, the rest
                // of the round counts its frames from here.
                if (up) {
                    const auto at = shown->get_absolute_position();
                    const auto size = shown->get_dimensions();
                    app->click(at.x + size.width / 2, at.y + size.height / 2);
                    return;
                }
                waited = at_frame;
                step = playing;
            } else if (step == playing) {
                // The farm's corner, menu button and task panel stand on the mini game's screen.
                auto* game = dynamic_cast<kolta::verdane::HiddenMiniGameGame*>(app->engine_game());
                ASSERT_TRUE(game);
                const auto hint = kolta::verdane::find_game_object<kolta::verdane::HiddenMiniGameHintGameObject>(*game);
                auto* hint_corner =
                    hint ? dynamic_cast<kolta::verdane::HiddenMiniGameHintGameObjectControl*>(hint->control().get()) : nullptr;
                // Shown inside the window, where the player finds and clicks them.
                const auto on_screen = [](kolta::fw::Control& button) {
                    const auto at = button.get_absolute_position();
                    const auto size = button.get_dimensions();
                    return button.is_visible() && size.width > 0 && at.x >= 0 && at.y >= 0 &&
                           at.x + size.width <= 1024 && at.y + size.height <= 768;
                };
                if (hint_corner) {
                    hint_at = hint_corner->vd_hint_button().get_absolute_position();
                    skip_at = hint_corner->vd_skip_button().get_absolute_position();
                }
                corner = hint_corner && on_screen(hint_corner->vd_hint_button()) &&
                         on_screen(hint_corner->vd_skip_button());
                // The farm's game has no guide to a gallery of its one scene.
                guide = kolta::verdane::find_game_object<kolta::fw_game::lw_engine::GuideGameObject>(*game) != nullptr;
                const auto tasks = kolta::verdane::find_game_object<kolta::verdane::HiddenMiniGameTaskGameObject>(*game);
                if (auto* panel = tasks ? dynamic_cast<kolta::verdane::HiddenMiniGameTasksControl*>(tasks->control().get())
                                        : nullptr)
                    task = panel->current_task();
                auto* screen = dynamic_cast<kolta::verdane::HiddenMiniGameScreen*>(system->top().get());
                auto* interface = screen ? dynamic_cast<kolta::verdane::HiddenMiniGameInterfaceControl*>(
                                               screen->interface_control().get())
                                         : nullptr;
                menu_button = interface && interface->menu_button() && interface->menu_button()->is_visible();
                ASSERT_TRUE(scene);
                // The carrot takes a click anywhere on its picture: on its leaves and beside
                // its narrow tip, not only where its root is widest.
                if (const auto carrot = kolta::fw_game::lw_engine::find_scene_object(*scene, "carrot")) {
                    const auto at = carrot->position();
                    carrot_leaves = carrot->inside({at.x + 8, at.y + 6});
                    carrot_tip_side = carrot->inside({at.x + 30, at.y + 60});
                }
                // A click on the charged hint button gives a hint.
                if (hint && hint_corner) {
                    hint->set_energy(1.0f);
                    const auto at = hint_corner->vd_hint_button().get_absolute_position();
                    const auto size = hint_corner->vd_hint_button().get_dimensions();
                    app->click(at.x + size.width / 2, at.y + 20);
                }
                hint_frame = at_frame;
                step = hinting;
            } else if (step == hinting) {
                auto* game = dynamic_cast<kolta::verdane::HiddenMiniGameGame*>(app->engine_game());
                ASSERT_TRUE(game);
                const auto hint = kolta::verdane::find_game_object<kolta::verdane::HiddenMiniGameHintGameObject>(*game);
                if (hint) hinted = hint->do_hint().last_description();
                if (hinted.empty() && at_frame < hint_frame + 200) return;
                ASSERT_TRUE(scene);
                find_next(*scene);
                step = leaving;
            } else if (step == leaving) {
                // Once the carrot has gone to the list the window closes in the middle of the game.
                if (scene && shown_at(*scene, "carrot", x, y)) {
                    if (at_frame > waited + 15000) ADD_FAILURE() << "the carrot was never taken";
                    return;
                }
                if (gone_at < 0) gone_at = at_frame;
                if (at_frame < gone_at + 100) return;
                step = done;
                app->post(platform::WM_CLOSE);
            } else if (step == resumed) {
                if (verdane_game_fakes::read_quest_dialog(*app)) return;
                if (top != kolta::verdane::kHiddenMiniGameScreenName || !scene || !shown_at(*scene, "watering_can", x, y)) {
                    if (at_frame > 30000) ADD_FAILURE() << "the mini game never came back, top " << top;
                    return;
                }
                resumed_with_carrot_found = !shown_at(*scene, "carrot", x, y);
                farm_game = session->game();
                ASSERT_TRUE(farm_game);
                subscription = farm_game->action_dispatcher().subscribe(
                    kolta::verdane::custom_action_type(), [&](const kolta::fw_game::logic::BaseAction& action) {
                        const auto& properties = static_cast<const kolta::verdane::NamedAction&>(action).properties;
                        if (properties.name == "set_mark") ++marks_set;
                    });
                find_next(*scene);
                step = won;
            } else if (step == won) {
                if (top != kolta::verdane::kTownScreenName || session->scene_game()) return;
                completions = marks_set;
                EXPECT_TRUE(farm_game->have_mark("hidden_object_1_won"));
                // The game and its dispatcher go with the application.
                farm_game->action_dispatcher().unsubscribe(subscription);
                step = done;
                app->post(platform::WM_CLOSE);
            }
            step_frame = at_frame;
        };
        kolta::verdane::RunHooks hooks;
        hooks.run = [&](kolta::verdane::App&) { app->Start(); };
        EXPECT_EQ(kolta::verdane::run_game(std::move(owned), hooks), 0);
        std::string seen;
        for (const auto& name : tops) seen += name + " ";
        EXPECT_EQ(step, done) << "the round ended at step " << int(step) << ", tops " << seen;
    };
    ASSERT_NO_FATAL_FAILURE(round(false));
    EXPECT_TRUE(corner) << "the hint and skip buttons show in the window, at (" << hint_at.x << ", " << hint_at.y
                        << ") and (" << skip_at.x << ", " << skip_at.y << ")";
    EXPECT_TRUE(tutorial) << "the hint button's tutorial came";
    EXPECT_EQ(drawn_faults, std::vector<std::string>{}) << "its words whole, in their font";
    EXPECT_FALSE(guide) << "no guide button";
    EXPECT_FALSE(hinted.empty()) << "a click on the charged hint button gives a hint";
    EXPECT_TRUE(carrot_leaves && carrot_tip_side) << "the carrot's whole picture takes a click";
    EXPECT_TRUE(menu_button) << "the menu button shows";
    EXPECT_EQ(task, "find_garden_tools") << "the task panel shows the scene's task";
    EXPECT_EQ(found, std::vector<std::string>{"carrot"});
    ASSERT_NO_FATAL_FAILURE(round(true));
    EXPECT_TRUE(resumed_with_carrot_found) << "the mini game comes back where it was left";
    EXPECT_EQ(clicks, 2) << "one click for each thing";
    EXPECT_EQ(completions, 1) << "the completion actions ran once";
    EXPECT_EQ(loadings, 2) << "the loading screen showed at the start and at the return";
}

}  // namespace
