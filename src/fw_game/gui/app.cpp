#include "fw_game/gui/app.h"

#include "fw_game/gui/game_gui_screens.h"
#include "fw_game/gui/game_screen_system.h"
#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game_session.h"

namespace kolta::fw_game::gui {

namespace {

// Nothing before the screen system and its session exist.
void dispatch_on_session(GameScreenSystem* system, const logic::ActionType& type) {
    if (!system || !system->session()) return;
    system->session()->action_dispatcher().dispatch(logic::BaseAction(type));
}

}  // namespace

App::App() = default;

GameScreenSystem* App::game_screen_system() const { return dynamic_cast<GameScreenSystem*>(screen_system()); }

void App::CreateMainWindow() {
    fw::App::CreateMainWindow();
    dispatch_on_session(game_screen_system(), logic::make_app_window_action());
}

bool App::HoldCloseRequest() { return show_survey_screen(); }

App::~App() { release_survey_screen(); }

void App::GotFocus() { dispatch_on_session(game_screen_system(), logic::app_got_focus_action()); }

void App::LostFocus() { dispatch_on_session(game_screen_system(), logic::app_lost_focus_action()); }

bool App::is_finished() {
    screens::ScreenSystem* system = screen_system();
    return !system || system->is_empty();
}

screens::ScreenSystem* App::make_screen_system() {
    GameScreenSystem* system = create_game_screen_system();
    if (system) system->init();
    return system;
}

GameScreenSystem* App::create_game_screen_system() { return new GameScreenSystem(this); }

}  // namespace kolta::fw_game::gui
