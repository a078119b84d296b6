#include "fw_game/lw_engine/samples/start_level.h"

#include "fw_game/game_resources.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/user.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/scenario.h"
#include "fw_game/lw_engine/variants/quillmere3_game.h"
#include "kolta/config/config_keys.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"

namespace kolta::fw_game::lw_engine {

namespace {

auto log_line() { return kolta::channels::information().stream() << "Start level: "; }

// The first profile, else a new one named "Player".
std::shared_ptr<logic::User> first_or_new_user(logic::Users& users) {
    if (!users.entries().empty())
        if (auto user = users.load_user(users.entries().front().first)) return user;
    auto user = users.create_user(L"Player");
    if (user) {
        users.save_user(user);
        users.save_names();
    }
    return user;
}

}  // namespace

std::string start_level() { return fw::settings::config_keys().demo_debug_start_level.get(); }

std::shared_ptr<Quillmere3Game> make_start_level_game(const std::string& scene) {
    auto game = std::make_shared<Quillmere3Game>();
    if (!game->start_scenario(sample_scenario_folder) || !game->scenario()) {
        log_line() << "the sample scenario does not load\n";
        return nullptr;
    }
    const uint32_t index = game->scenario()->find_scene_index(scene);
    if (index == BrevinorGameScenario::npos) {
        log_line() << "\"" << scene << "\" is not a scene of the sample scenario; ignored\n";
        return nullptr;
    }
    if (!game->make_next_scene(int32_t(index))) {
        log_line() << "\"" << scene << "\" cannot be made\n";
        return nullptr;
    }
    return game;
}

bool attach_start_level(logic::BaseGameSession& session, const std::string& scene, bool show_game_screen,
                        const std::string& profiles, bool continue_saved) {
    auto game = make_start_level_game(scene);
    if (!game) return false;
    auto* engine_session = dynamic_cast<BrevinorGameSession*>(&session);
    std::unique_ptr<logic::Users> own_users;
    if (!engine_session) own_users = std::make_unique<logic::Users>(profiles.empty() ? profiles_folder() : profiles);
    logic::Users& users = engine_session ? engine_session->users() : *own_users;
    auto user = first_or_new_user(users);
    if (!user) {
        log_line() << "no profile could be made\n";
        return false;
    }
    session.set_user(user);
    if (!session.game_resources) {
        session.game_resources = std::make_shared<GameResources>("data", "data_en", "fonts", "gui", "sounds");
        session.game_resources->fill();
    }
    // The player comes back where the window's close saved the game.
    if (continue_saved && engine_session) {
        const std::string file = engine_session->saved_game_path(user);
        if (auto saved = load_game_file(file)) {
            session.attach_game(saved, show_game_screen);
            log_line() << "user \"" << kolta::to_ansi_string(user->display_name()) << "\", the saved game " << file
                       << " continued\n";
            return true;
        }
    }
    session.attach_game(game, show_game_screen);
    log_line() << "user \"" << kolta::to_ansi_string(user->display_name()) << "\", a Quillmere3 game with " << scene
               << " next\n";
    return true;
}

}  // namespace kolta::fw_game::lw_engine
