// The farm's first hidden-object mini game as a player meets it, in this process: the
// game's application on the scripted window system with the game's own data paks. A
// newcomer types a name and starts an adventure from the main menu; with the town on top
// the farm is asked for "hidden_object_1", as the quest action does; the loading screen
// comes and goes, the scene is played on the mini game's screen, both things are found by
// clicks, the completion actions run once and the town is back on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/objects/material_scene_object.h"
#include "fw_game/lw_engine/objects/renderable_scene_object.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/fw/gui/basic_screen.h"
#include "kolta/fw/gui/control.h"
#include "kolta/screens/screen_system.h"
#include "platform/win_messages.h"
#include "verdane/game/fakes.h"
#include "verdane/game/game.h"
#include "verdane/game/game_main.h"
#include "verdane/game/game_session.h"
#include "verdane/game/named_action.h"
#include "verdane/game/verdane_app.h"
#include "verdane/mini_games/hidden_mini_game.h"
#include "verdane/mini_games/hidden_mini_game_screens.h"
#include "verdane/screens/main_menu_screen.h"
#include "verdane/screens/select_difficult_screen.h"
#include "verdane/screens/town_screen.h"
#include "verdane/screens/vd_basic_screen.h"
#include "verdane/widgets/string_button.h"
#include "verdane/widgets/universal_spot_button.h"

namespace {

namespace fs = std::filesystem;
using kolta::fw_game::lw_engine::BrevinorGame;
using kolta::fw_game::lw_engine::BrevinorScene;

// The game's test application, whose frames wait for the engine's workers, so that their
// work lands in the same frame every run.
class PlayApp : public verdane_game_fakes::TestApp {
public:
    explicit PlayApp(const fs::path& game_folder) : TestApp(game_folder) {}
    bool UpdateApp() override {
        settle();
        return kolta::verdane::App::UpdateApp();
    }
    void click(int x, int y) {
        const auto at = platform::make_lparam(x, y);
        post(platform::WM_MOUSEMOVE, 0, at);
        post(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, at);
        post(platform::WM_LBUTTONUP, 0, at);
    }
    kolta::verdane::GameSession* session() { return dynamic_cast<kolta::verdane::GameSession*>(screens_session()); }
    BrevinorGame* engine_game() {
        auto* owner = session();
        return owner ? dynamic_cast<BrevinorGame*>(owner->scene_game().get()) : nullptr;
    }
    BrevinorScene* scene() {
        auto* game = engine_game();
        return game ? dynamic_cast<BrevinorScene*>(game->current_scene().get()) : nullptr;
    }

private:
    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            auto* game = engine_game();
            const bool busy = !kolta::fw_game::lw_engine::resources_idle() || (game && game->is_loading_scene());
            if (!busy) return;
            if (game && game->is_loading_scene()) session()->action_dispatcher().dispatch_posted();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

class HiddenMiniGamePlayTest : public verdane_game_fakes::GameFolderTest {};

// The thing's rectangle while it shows, or none.
bool shown_at(const BrevinorScene& scene, const std::string& name, int& x, int& y) {
    const auto object = kolta::fw_game::lw_engine::find_scene_object(scene, name);
    if (!object || !object->is_visible()) return false;
    const auto at = object->position();
    const auto size = object->dimensions();
    if (size.width <= 0 || size.height <= 0) return false;
    x = at.x + size.width / 2;
    y = at.y + size.height / 2;
    return true;
}

TEST_F(HiddenMiniGamePlayTest, TheFirstMiniGameIsStartedFromTheTownAndWonByClicks) {
    auto owned = std::make_unique<PlayApp>(game_folder_);
    PlayApp* app = owned.get();
    ASSERT_NO_FATAL_FAILURE(write_configuration(app->app_config_path(), {{"debug/@show_load_progress", "0"}}));

    enum Step { menu, difficulty, farm, town, loading, playing, won, done };
    Step step = menu;
    int step_frame = 0, marks_set = 0, completions = 0, clicks = 0;
    bool typed = false;
    std::vector<std::string> tops;
    std::vector<std::string> found;
    kolta::verdane::Game* farm_game = nullptr;
    app->on_frame = [&] {
        // A first start asks for the profile's name.
        if (verdane_game_fakes::answer_new_user(*app, L"Mina", typed)) return;
        const std::string top = app->top_name();
        if (tops.empty() || tops.back() != top) tops.push_back(top);
        auto* system = app->screens();
        if (!system->is_idle() || app->frames < step_frame + 3) return;
        if (auto* opening = dynamic_cast<kolta::fw::BasicScreen*>(system->top().get()))
            if (opening->is_effect_shown()) return;
        auto* session = app->session();
        ASSERT_TRUE(session);
        const int at_frame = app->frames;
        if (step == menu) {
            auto* main_menu = dynamic_cast<kolta::verdane::MainMenuScreen*>(system->top().get());
            if (!main_menu) return;
            verdane_game_fakes::click_on(*app, *main_menu->button("adventure"));
            step = difficulty;
        } else if (step == difficulty) {
            auto* select = dynamic_cast<kolta::verdane::SelectDifficultScreen*>(system->top().get());
            if (!select) return;
            verdane_game_fakes::click_on(*app, select->casual_button());
            step = farm;
        } else if (step == farm) {
            if (!session->game() || top == kolta::verdane::kSelectDifficultScreenName) return;
            farm_game = session->game();
            // The game and its dispatcher go with the application, before the counters.
            farm_game->action_dispatcher().subscribe(
                kolta::verdane::custom_action_type(), [&](const kolta::fw_game::logic::BaseAction& action) {
                    const auto& properties = static_cast<const kolta::verdane::NamedAction&>(action).properties;
                    if (properties.name == "set_mark") ++marks_set;
                });
            // The town as the player reaches it from the map, unless the new game opened
            // it; the mini game is asked for there, as the quest's action asks for it.
            if (top != kolta::verdane::kTownScreenName)
                system->push(std::make_shared<kolta::verdane::VDBasicScreen>(system, "root/town_screen",
                                                                             kolta::verdane::kTownScreenName));
            step = town;
        } else if (step == town) {
            if (top != kolta::verdane::kTownScreenName) return;
            farm_game->set_pending_mini_game("hidden_object_1");
            step = loading;
        } else if (step == loading) {
            BrevinorScene* scene = app->scene();
            int x = 0, y = 0;
            if (top != kolta::verdane::kHiddenMiniGameScreenName || !scene || !shown_at(*scene, "carrot", x, y)) {
                if (at_frame > 15000) ADD_FAILURE() << "the mini game never showed, top " << top;
                return;
            }
            EXPECT_EQ(scene->name(), "hidden_object_1");
            auto* game = dynamic_cast<kolta::verdane::HiddenMiniGameGame*>(app->engine_game());
            ASSERT_TRUE(game);
            EXPECT_EQ(game->name(), "hidden_object_1");
            step = playing;
        } else if (step == playing) {
            BrevinorScene* scene = app->scene();
            if (!scene) {
                step = won;
            } else {
                for (const char* name : {"carrot", "watering_can"}) {
                    int x = 0, y = 0;
                    if (std::find(found.begin(), found.end(), name) != found.end()) continue;
                    if (!shown_at(*scene, name, x, y)) continue;
                    app->click(x, y);
                    found.push_back(name);
                    ++clicks;
                    break;
                }
                if (found.size() == 2) step = won;
            }
        } else if (step == won) {
            if (top != kolta::verdane::kTownScreenName || session->scene_game()) return;
            completions = marks_set;
            EXPECT_TRUE(farm_game->have_mark("hidden_object_1_won"));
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
    EXPECT_EQ(clicks, 2) << "one click for each thing";
    EXPECT_EQ(completions, 1) << "the completion actions ran once";
    EXPECT_NE(std::find(tops.begin(), tops.end(), kolta::verdane::kLoadingHiddenMiniGameScreenName), tops.end())
        << "the loading screen showed";
    EXPECT_NE(std::find(tops.begin(), tops.end(), kolta::verdane::kHiddenMiniGameScreenName), tops.end());
}

}  // namespace
