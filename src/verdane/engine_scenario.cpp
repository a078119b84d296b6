#include "verdane/engine_scenario.h"

#include <chrono>
#include <exception>
#include <thread>

#include "fw_game/logic/base_scene.h"
#include "fw_game/logic/user.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/brevinor_game.h"
#include "fw_game/lw_engine/engine_actions.h"
#include "fw_game/lw_engine/game_session.h"
#include "kolta/log_channels.h"
#include "platform/file_io.h"
#include "verdane/scene_script_demo.h"

namespace kolta::verdane {

namespace {

using fw_game::lw_engine::BrevinorGame;
using fw_game::lw_engine::BrevinorGameSession;

constexpr const char* kPrefix = "Engine scenario: ";

// Updates the session until the condition holds; false after two seconds.
template <class Done>
bool update_until(BrevinorGameSession& session, Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        session.update(0.02f);
    }
    return true;
}

bool play(BrevinorGameSession& session) {
    const std::wstring profile = L"Engine sample";
    auto user = session.users().load_user(profile);
    if (!user) user = session.users().create_user(profile);
    if (!user) {
        kolta::channels::information().stream() << kPrefix << "no profile could be made\n";
        return false;
    }
    session.set_user(user);
    auto game = std::make_shared<BrevinorGame>();
    if (!game->start_scenario("root/lw_engine/scenario") || !game->make_next_scene(0)) {
        kolta::channels::information().stream() << kPrefix << "the scenario does not start\n";
        return false;
    }
    kolta::channels::information().stream() << kPrefix << "started, " << game->scenario_folder() << '\n';
    session.attach_game(game, false);
    session.update(0.0f);
    if (!game->current_scene()) return false;
    kolta::channels::information().stream() << kPrefix << "entered " << game->current_scene()->name() << '\n';
    update_until(session, [&] { return game->scene_preparers().empty(); });
    run_scene_script_demo(session, *game);

    fw_game::NamedProperties change("change_scene");
    change.parameters["name"] = "engine_garden";
    change.parameters["start_new"] = "false";
    session.action_dispatcher().dispatch(fw_game::lw_engine::CustomAction(change));
    session.update(0.02f);
    const bool threaded = game->is_loading_scene();
    if (!update_until(session, [&] { return !game->next_scene() && !game->is_loading_scene(); })) {
        kolta::channels::information().stream() << kPrefix << "the change to the garden does not end\n";
        return false;
    }
    kolta::channels::information().stream() << kPrefix << "changed scene to " << game->current_scene()->name() << (threaded ? " on the loading worker" : "")
               << '\n';

    const std::string file = session.saved_game_path(user);
    session.action_dispatcher().dispatch(fw_game::logic::BaseAction(fw_game::lw_engine::save_game_action()));
    session.update(0.02f);
    if (!platform::file_exists(file)) {
        kolta::channels::information().stream() << kPrefix << "not saved to " << file << '\n';
        return false;
    }
    kolta::channels::information().stream() << kPrefix << "saved " << file << '\n';
    session.action_dispatcher().dispatch(fw_game::logic::BaseAction(fw_game::lw_engine::load_game_action()));
    session.update(0.02f);
    auto* loaded = dynamic_cast<BrevinorGame*>(session.game().get());
    if (!loaded || loaded == game.get() || !loaded->current_scene()) {
        kolta::channels::information().stream() << kPrefix << "not loaded from " << file << '\n';
        return false;
    }
    kolta::channels::information().stream() << kPrefix << "loaded " << file << ": scene " << loaded->current_scene()->name() << ", played "
               << loaded->play_time() << " s\n";
    session.detach_game();
    return true;
}

}  // namespace

bool play_in_engine_session(const std::string& profiles, const char* prefix, bool (*play)(BrevinorGameSession&)) {
    try {
        BrevinorGameSession session(profiles);
        return play(session);
    } catch (const std::exception& error) {
        kolta::channels::information().stream() << prefix << "failed: " << error.what() << '\n';
        return false;
    }
}

bool play_engine_scenario(const std::string& profiles) { return play_in_engine_session(profiles, kPrefix, play); }

}  // namespace kolta::verdane
