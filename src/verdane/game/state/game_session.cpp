#include "verdane/game/state/game_session.h"

#include <stdexcept>
#include <utility>

#include "framework/fw_app_base.h"
#include "fw_game/gui/base_game_screen.h"
#include "fw_game/logic/base_game.h"
#include "kolta/file_paths.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "kolta/screens/screen_system.h"
#include "platform/file_io.h"
#include "verdane/game/startup/farm_paths.h"
#include "verdane/game/app/farm_screen_system.h"
#include "verdane/game/state/game.h"
#include "verdane/game/state/game_starters.h"
#include "verdane/game/state/game_vegetation_host.h"
#include "verdane/game/state/saved_games.h"
#include "verdane/game/state/tutorial_starter.h"
#include "verdane/game/profiles/user.h"
#include "verdane/game/profiles/users.h"
#include "verdane/game/app/verdane_app.h"
#include "verdane/mini_games/hidden_mini_game_tutorial.h"
#include "verdane/screens/menus/main_menu_screen.h"
#include "verdane/screens/base/message_screen.h"
#include "verdane/screens/menus/new_or_continue_game_screen.h"
#include "verdane/screens/base/screen_host.h"

namespace kolta::verdane {

namespace {

// The difficulty's name as the statistics and the high-score tables use it.
std::string difficulty_name(int difficulty) {
    switch (difficulty) {
        case 0:
            return "casual";
        case 1:
            return "hardcore";
        default:
            return "unknown";
    }
}

void post(const std::string& line) { fw::WebStatistics::instance().post(line); }

}  // namespace

struct GameSession::Impl {
    App* app = nullptr;
    screens::ScreenSystem* screens = nullptr;
    std::string profiles;
    std::string legacy_profiles;
    std::unique_ptr<SavedGames> saved_games;
    std::shared_ptr<User> user;
    std::unique_ptr<Users> users;
    std::unique_ptr<GameStarter> starter;
    std::unique_ptr<TutorialStarter> tutorials;
    bool end_pending = false;
    bool skip_save = false;
    int pending_slot = -1;
    int pending_challenge_slot = -1;
    std::string pending_challenge_name;
    std::shared_ptr<fw_game::GameResources> mini_game_sounds;
    std::unique_ptr<GameVegetationHost> plants;
};

GameSession::GameSession(App* app, screens::ScreenSystem* screens, const std::string& profiles,
                         const std::string& legacy_profiles)
    // The engine's own part keeps the engine's profiles folder, which its showcases use.
    : Quillmere3GameSession(profiles), impl_(std::make_unique<Impl>()) {
    impl_->app = app;
    impl_->screens = screens;
    impl_->profiles = profiles.empty() ? profiles_folder() : profiles;
    impl_->legacy_profiles = legacy_profiles.empty() ? legacy_profiles_folder() : legacy_profiles;
    impl_->plants = std::make_unique<GameVegetationHost>([this] { return game(); });
    impl_->plants->install();
}

GameSession::~GameSession() {
    *alive_ = false;
    if (!impl_->skip_save) save();
    impl_->saved_games.reset();
    impl_->starter.reset();
    impl_->tutorials.reset();
    // The plants went with the game: no later plant asks a host that is gone.
    impl_->plants->uninstall();
    // The profile was written above (or must not be): the engine's session would write
    // it again on its way out.
    if (impl_->user) BaseGameSession::set_user(nullptr);
}

void GameSession::on_user_changed() {
    // The hint-button tutorial of the hidden-object mini games, unless the profile keeps one.
    if (user()) user()->add_profile_object(std::make_shared<HiddenMiniGameTutorialHintObject>());
}

void GameSession::on_update(float dt) {
    Quillmere3GameSession::on_update(dt);
    if (Game* running = game()) running->update(dt);
}

App* GameSession::app() const { return impl_->app; }

FarmHost* GameSession::host() const { return impl_->app; }
screens::ScreenSystem* GameSession::screen_system() const { return impl_->screens; }
void GameSession::set_screen_system(screens::ScreenSystem* screens) { impl_->screens = screens; }
const std::string& GameSession::profiles() const { return impl_->profiles; }
Users& GameSession::users() {
    // Read on first use: the engine's showcases run without the farm's profiles.
    if (!impl_->users) impl_->users = std::make_unique<Users>(impl_->profiles);
    return *impl_->users;
}
std::shared_ptr<User> GameSession::user() const { return impl_->user; }
bool GameSession::has_user() const { return impl_->user != nullptr; }
SavedGames* GameSession::saved_games() const { return impl_->saved_games.get(); }
Game* GameSession::game() const { return impl_->saved_games ? impl_->saved_games->game() : nullptr; }
const std::shared_ptr<fw_game::logic::BaseGame>& GameSession::scene_game() const { return BaseGameSession::game(); }
bool GameSession::end_pending() const { return impl_->end_pending; }
void GameSession::set_end_pending(bool pending) { impl_->end_pending = pending; }
bool GameSession::skip_save() const { return impl_->skip_save; }
void GameSession::set_skip_save(bool skip) { impl_->skip_save = skip; }
int GameSession::pending_slot() const { return impl_->pending_slot; }
int GameSession::pending_challenge_slot() const { return impl_->pending_challenge_slot; }
const std::string& GameSession::pending_challenge_name() const { return impl_->pending_challenge_name; }
void GameSession::set_pending_challenge_name(const std::string& name) { impl_->pending_challenge_name = name; }
std::shared_ptr<fw_game::GameResources>& GameSession::mini_game_sounds() { return impl_->mini_game_sounds; }
GameStarter* GameSession::starter() const { return impl_->starter.get(); }
GameVegetationHost& GameSession::plants_host() { return *impl_->plants; }

TutorialStarter& GameSession::tutorial_starter() {
    if (!impl_->tutorials)
        impl_->tutorials = std::make_unique<TutorialStarter>(std::make_shared<SessionScreenHost>(*this));
    return *impl_->tutorials;
}

void GameSession::set_user(std::shared_ptr<User> user) {
    impl_->user = std::move(user);
    if (impl_->user) {
        const std::string id = impl_->user->id();
        // A campaign autosave left in the legacy profiles folder is taken over once.
        const std::string legacy = impl_->legacy_profiles + "/" + id + "/adventure.game";
        const std::string current = impl_->profiles + "/" + id + "/adventure.game";
        if (!platform::file_exists(current) && platform::file_exists(legacy))
            (void)kolta::copy_player_file(legacy, current);
        impl_->saved_games = std::make_unique<SavedGames>(impl_->profiles + "/" + id, this);
    } else {
        impl_->saved_games.reset();
    }
    BaseGameSession::set_user(impl_->user);
}

void GameSession::record_started_game(const std::string& name) {
    if (impl_->user) impl_->user->add_started_game(name);
}

bool GameSession::save() {
    if (!impl_->user) return false;
    users().save_user(impl_->user);
    // A failed write is logged and leaves the previous autosave and the running game.
    return impl_->saved_games && impl_->saved_games->autosave();
}

void GameSession::start_current(const std::string& game_name, bool is_new) {
    Game* running = game();
    if (!running) return;
    running->set_session(this);
    impl_->starter = create_game_starter(game_name);
    if (impl_->starter) impl_->starter->start(*this, is_new);
}

void GameSession::start_game(const std::string& name, bool is_new) {
    if (!impl_->saved_games) return;
    if (is_new) {
        if (name == kAdventureGame && impl_->user) impl_->user->reset_progress();
        impl_->saved_games->create_game(name);
        post("game_" + name + "&action=start");
    } else {
        impl_->saved_games->load_autosave(name);
    }
    start_current(name, is_new);
}

void GameSession::new_or_continue_game(const std::string& name) {
    if (!impl_->saved_games) return;
    if (impl_->saved_games->autosave_exists(name)) {
        ask_new_or_continue(name, std::string());
        return;
    }
    start_game(name, true);
}

void GameSession::new_or_continue_challenge(const std::string& game_name, const std::string& challenge) {
    if (!impl_->saved_games || !impl_->user) return;
    const std::string completed_mark = challenge + "_completed";
    const bool completed = impl_->user->has_mark(completed_mark);
    if (impl_->saved_games->autosave_exists(game_name, challenge) && !completed) {
        ask_new_or_continue(game_name, challenge);
        return;
    }
    post("game_" + game_name + "_" + challenge + "&action=" + (completed ? "replay" : "start"));
    impl_->user->remove_mark(completed_mark);
    impl_->saved_games->create_challenge(game_name, challenge);
    start_current(game_name, true);
}

void GameSession::ask_new_or_continue(const std::string& game_name, const std::string& challenge) {
    channels::information().stream() << "Game session: NewOrContinueGameScreen pushed over for " << game_name
                                     << (challenge.empty() ? "" : " ") << challenge << '\n';
    // Without the farm's screens the answer comes from answer_new_or_continue.
    auto* screens = dynamic_cast<FarmScreenSystem*>(impl_->screens);
    if (!screens) return;
    screens->push_over(std::make_shared<NewOrContinueGameScreen>(
        std::make_shared<SessionScreenHost>(*this), *this,
        [this, game_name, challenge](int result) { answer_new_or_continue(result, game_name, challenge); }, game_name,
        challenge));
}

void GameSession::answer_new_or_continue(int result, const std::string& game_name, const std::string& challenge) {
    if (result < 0 || result > 2) throw std::runtime_error("Unknown new_or_continue_game_result");
    if (result == static_cast<int>(NewOrContinueResult::back) || !impl_->saved_games) return;
    const bool is_new = result == static_cast<int>(NewOrContinueResult::new_game);
    if (challenge.empty()) {
        start_game(game_name, is_new);
        return;
    }
    if (is_new)
        impl_->saved_games->create_challenge(game_name, challenge);
    else
        impl_->saved_games->load_challenge_autosave(game_name, challenge);
    start_current(game_name, is_new);
}

void GameSession::load_slot(int slot) {
    if (!impl_->saved_games) return;
    impl_->starter.reset();
    if (slot == 0)
        impl_->saved_games->load_autosave(kAdventureGame);
    else
        impl_->saved_games->load_slot(kAdventureGame, slot - 1);
    Game* running = game();
    if (!running) return;
    running->set_session(this);
    impl_->starter = create_game_starter(kAdventureGame);
    post("game_" + running->name() + "_" + difficulty_name(running->difficulty()) +
         "&action=load&slot=" + std::to_string(slot));
    if (impl_->starter) impl_->starter->start(*this, false);
}

void GameSession::load_challenge_slot(int slot, const std::string& challenge) {
    if (!impl_->saved_games) return;
    impl_->starter.reset();
    if (slot == 0)
        impl_->saved_games->load_challenge_autosave(kChampingGame, challenge);
    else
        impl_->saved_games->load_challenge_slot(kChampingGame, challenge, slot - 1);
    Game* running = game();
    if (!running) return;
    running->set_session(this);
    impl_->starter = create_game_starter(kChampingGame);
    post("game_" + running->name() + "_" + running->champing_name() + "&action=load&slot=" + std::to_string(slot));
    if (impl_->starter) impl_->starter->start(*this, false);
}

void GameSession::set_pending_slot(int slot) {
    if (slot >= 0) post("load_game&slot=" + std::to_string(slot));
    impl_->pending_slot = slot;
}

void GameSession::set_pending_challenge_slot(int slot) {
    post("load_challenge&slot=" + std::to_string(slot));
    impl_->pending_challenge_slot = slot;
}

void GameSession::end_game() {
    if (!impl_->skip_save) save();
    if (scene_game()) detach_game();
    if (impl_->saved_games) impl_->saved_games->reset();
}

void GameSession::to_main_menu() {
    screens::ScreenSystem* system = impl_->screens;
    if (!system || system->is_empty()) return;
    if (system->top()->name() == kMainMenuScreenName) return;
    if (scene_game()) {
        while (!system->is_empty() && !dynamic_cast<fw_game::gui::BaseGameScreen*>(system->top().get()))
            system->pop_immediately();
        detach_game();
    }
    system->pop_all();
    int width = 1024, height = 768;
    if (Fw::FwAppBase* app = impl_->app) {
        width = app->GetWidth();
        height = app->GetHeight();
    }
    system->push(std::make_shared<MainMenuScreen>(this, width, height));
}

void GameSession::show_saved_message() {
    screens::ScreenSystem* system = impl_->screens;
    if (!system) return;
    channels::information().stream() << "Game session: saved message shown\n";
    system->push_over(std::make_shared<MessageScreen>(std::make_shared<SessionScreenHost>(*this), 0,
                                                      "root/save_slot/@successfully_saved", MessageScreen::Callback()));
}

std::string top_screen_name(Game& game) {
    auto* session = dynamic_cast<GameSession*>(game.session());
    App* app = session ? session->app() : nullptr;
    FarmScreenSystem* system = app ? app->farm_screen_system() : nullptr;
    return system ? system->current_screen_name() : std::string();
}

}  // namespace kolta::verdane
