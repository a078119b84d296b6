#include "fw_game/lw_engine/game/game_session.h"

#include <exception>

#include "framework/paks/pak_stream.h"
#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/user.h"
#include "fw_game/logic/users.h"
#include "fw_game/lw_engine/game/brevinor_game.h"
#include "fw_game/lw_engine/game/class_registry.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "kolta/factory.h"
#include "kolta/file_paths.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/io/fstream.h"
#include "kolta/io/ptr_io.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "kolta/profiler.h"
#include "platform/file_io.h"
#include "resources/group_resource_manager.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::shared_ptr<logic::BaseProfileObject> create_tutorial_profile_object() {
    kolta::AbstractFactory* factory = kolta::AbstractFactory::find(present_type_name("TutorialProfileObject"));
    if (!factory || !factory->makes_objects()) return nullptr;
    std::shared_ptr<io::Object> object(static_cast<io::Object*>(factory->create_obj()));
    return std::dynamic_pointer_cast<logic::BaseProfileObject>(object);
}

void log_failure(const std::string& what, const std::string& file) {
    kolta::channels::error().stream() << "Saved game: " << what << ' ' << file << '\n';
}

// Moves game1.sav .. game<n>.sav up by one, dropping game10.sav, then game.sav to game1.sav.
void rotate_backups(const std::string& main_file) {
    if (!platform::file_exists(main_file)) return;
    int highest = saved_game_backups;
    while (highest > 0 && !platform::file_exists(saved_game_backup(main_file, highest))) --highest;
    if (highest == saved_game_backups) {
        platform::remove_file(saved_game_backup(main_file, highest));
        highest = saved_game_backups - 1;
    }
    for (int k = highest; k >= 1; --k) {
        const std::string target = saved_game_backup(main_file, k + 1);
        kolta::create_directories(target);
        platform::rename_file(saved_game_backup(main_file, k), target);
    }
    const std::string first = saved_game_backup(main_file, 1);
    kolta::create_directories(first);
    if (!platform::rename_file(main_file, first)) log_failure("cannot keep the previous save as", first);
}

}  // namespace

std::string saved_game_backup(const std::string& main_file, int number) {
    if (number == 0) return main_file;
    const std::string stem = main_file.size() >= 4 ? main_file.substr(0, main_file.size() - 4) : main_file;
    return stem + std::to_string(number) + ".sav";
}

namespace {

void write_saved_game(io::OStream& out, const std::shared_ptr<logic::BaseGame>& game) {
    out << uint32_t(0);
    out << game;
    kolta::fw::WebStatistics::instance().save_ingame(out);
    if (auto* manager = engine_group_manager()) {
        manager->save_ignores(out);
    } else {
        resources::GroupResourceManager::write_empty_ignores(out);
    }
}

}  // namespace

bool save_game_file(const std::shared_ptr<logic::BaseGame>& game, const std::string& main_file) {
    if (!game || main_file.empty()) return false;
    kolta::ProfileBlock scope("save_game");
    // The backups move one step only once the new save is complete: a failed write
    // leaves game.sav and its backups as they were.
    return write_player_file(
        main_file, [&](io::OStream& out) { write_saved_game(out, game); }, [&] { rotate_backups(main_file); });
}

bool save_game_copy(const std::shared_ptr<logic::BaseGame>& game, const std::string& file) {
    if (!game || file.empty()) return false;
    return write_player_file(file, [&](io::OStream& out) { write_saved_game(out, game); });
}

std::shared_ptr<logic::BaseGame> read_saved_game(io::IStream& in) {
    uint32_t file_version = 0;
    in >> file_version;
    std::shared_ptr<logic::BaseGame> game;
    in >> game;
    kolta::fw::WebStatistics::InGameData statistics;
    kolta::fw::WebStatistics::read_ingame(in, statistics);
    const auto ignores = resources::GroupResourceManager::read_ignores(in);
    if (!in.ok()) throw io::Failure("short saved game");
    kolta::fw::WebStatistics::instance().apply_ingame(statistics);
    if (auto* manager = engine_group_manager()) manager->apply_ignores(ignores);
    return game;
}

std::shared_ptr<logic::BaseGame> load_game_file(const std::string& main_file) {
    if (main_file.empty()) return nullptr;
    kolta::ProfileBlock scope("load_game");
    for (int i = 0; i <= saved_game_backups; ++i) {
        const std::string file = saved_game_backup(main_file, i);
        std::shared_ptr<logic::BaseGame> game;
        // A save that does not read is set aside, so the next save does not push it into
        // the backups, and the next older backup is tried.
        const auto read = read_player_file(file, [&] {
            kolta::fw::DemoIFStream in(file);
            if (!in.file_buf().has_source()) return false;
            // Read without stream exceptions: an object left half-read by a throw would never
            // be freed. read_saved_game checks the stream at the end instead.
            if (!in.ok()) throw io::Failure("bad header");
            game = read_saved_game(in);
            if (!game) throw io::Failure("no game in the file");
            return true;
        }, i < saved_game_backups ? "the next backup is tried" : "no saved game is loaded");
        if (read == PlayerFileRead::read && game) {
            kolta::channels::information().stream() << "Saved game: loaded " << file << '\n';
            return game;
        }
    }
    return nullptr;
}

bool save_game(const std::shared_ptr<logic::BaseGame>& game, const std::shared_ptr<logic::User>& user) {
    if (!game || !user) return false;
    return save_game_file(game, saved_game_file(user->id(), 0));
}

std::shared_ptr<logic::BaseGame> load_game(const std::shared_ptr<logic::User>& user) {
    return user ? load_game_file(saved_game_file(user->id(), 0)) : nullptr;
}

void delete_saved_game(const std::shared_ptr<logic::User>& user) {
    if (!user) return;
    const std::string file = saved_game_file(user->id(), 0);
    if (!file.empty() && platform::file_exists(file)) (void)remove_player_file(file);
}

BrevinorGameSession::BrevinorGameSession(const std::string& profiles)
    : profiles_(profiles.empty() ? profiles_folder() : profiles), users_(std::make_unique<logic::Users>(profiles_)) {
    high_scores_.load(profiles.empty() ? std::string() : profiles + "/lw_engine.hs");
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(action_dispatcher());
    const auto handler = [this](const logic::BaseAction& action) { on_save_load_action(action); };
    subscriptions_->subscribe(save_game_action(), handler);
    subscriptions_->subscribe(load_game_action(), handler);
}

BrevinorGameSession::~BrevinorGameSession() {
    if (user()) users_->save_user(user());
    subscriptions_.reset();
}

void BrevinorGameSession::on_user_changed() {
    // The Quillmere3 variant's sessions (and the farm's above them) add no tutorial.
    if (!user() || dynamic_cast<const Quillmere3GameSession*>(this)) return;
    if (auto tutorial = create_tutorial_profile_object()) user()->add_profile_object(tutorial);
}

void BrevinorGameSession::on_save_load_action(const logic::BaseAction& action) {
    if (action.type == save_game_action())
        save_requested_ = true;
    else if (action.type == load_game_action())
        load_requested_ = true;
}

// Each flag is cleared before its work, so a request made during the work waits for the
// next update; a save asked together with a load runs first, and the load reads it.
void BrevinorGameSession::on_update(float dt) {
    music_.update(dt);
    if (save_requested_) {
        save_requested_ = false;
        save_current_game();
    }
    if (load_requested_) {
        load_requested_ = false;
        if (auto loaded = load_game_file(saved_game_path(user()))) attach_game(loaded, true);
    }
}

std::string BrevinorGameSession::saved_game_path(const std::shared_ptr<logic::User>& owner) const {
    if (!owner) return std::string();
    if (!is_safe_path_component(owner->id())) {
        kolta::channels::error().stream() << "saved game: refused user id \"" << owner->id() << "\"\n";
        return std::string();
    }
    return profiles_ + "/" + owner->id() + "/game.sav";
}

bool BrevinorGameSession::save_current_game() {
    return game() && user() && save_game_file(game(), saved_game_path(user()));
}

void BrevinorGameSession::delete_current_saved_game() {
    const std::string file = saved_game_path(user());
    if (!file.empty() && platform::file_exists(file)) (void)remove_player_file(file);
}

bool save_session_game(logic::BaseGameSession& session) {
    if (auto* engine = dynamic_cast<BrevinorGameSession*>(&session)) return engine->save_current_game();
    return save_game(session.game(), session.user());
}

void delete_session_saved_game(logic::BaseGameSession& session) {
    if (auto* engine = dynamic_cast<BrevinorGameSession*>(&session)) {
        engine->delete_current_saved_game();
    } else {
        delete_saved_game(session.user());
    }
}

void BrevinorGame::enter_music_mode(const std::string& mode) {
    if (auto* engine_session = dynamic_cast<BrevinorGameSession*>(session())) engine_session->music().set_list(mode);
}

}  // namespace kolta::fw_game::lw_engine
