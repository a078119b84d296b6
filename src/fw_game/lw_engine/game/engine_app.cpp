#include "fw_game/lw_engine/game/engine_app.h"

#include "fw_game/gui/game_gui_screens.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/actions/actions_debugger.h"
#include "fw_game/lw_engine/game/engine_screen_system.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/objects/core/input_mask_image.h"
#include "kolta/log_channels.h"

namespace kolta::fw_game::lw_engine {

BrevinorApp::BrevinorApp() = default;

// The survey screen goes with the base; the design tool libraries are never loaded here.
// The actions debugger's library goes with the application.
BrevinorApp::~BrevinorApp() { release_actions_debugger_link(); }

void BrevinorApp::RegisterResourceLoaders() {
    gui::App::RegisterResourceLoaders();
    register_input_mask_loader();
}

bool save_and_close(gui::GameScreenSystem* system) {
    logic::BaseGameSession* session = system ? system->session().get() : nullptr;
    if (session && session->user() && session->game()) {
        const bool saved = save_session_game(*session);
        auto* engine = dynamic_cast<BrevinorGameSession*>(session);
        const std::string where = engine ? " to " + engine->saved_game_path(session->user()) : "";
        // A failed write has named its reason; the close never claims a save it did not make.
        if (saved)
            channels::information().stream() << "Close: the game is saved" << where << '\n';
        else
            channels::warning().stream() << "Close: the game is not saved" << where << '\n';
    }
    return !gui::show_survey_screen();
}

bool BrevinorApp::can_close() { return save_and_close(game_screen_system()) && gui::App::can_close(); }

gui::GameScreenSystem* BrevinorApp::create_game_screen_system() { return new BrevinorScreenSystem(this); }

gui::GameScreenSystem* Quillmere3App::create_game_screen_system() { return new Quillmere3ScreenSystem(this); }

}  // namespace kolta::fw_game::lw_engine
