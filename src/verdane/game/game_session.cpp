#include "verdane/game/game_session.h"

#include "verdane/game/farm_paths.h"

namespace kolta::verdane {

struct GameSession::Impl {
    App* app = nullptr;
    screens::ScreenSystem* screens = nullptr;
    std::string profiles;
    std::string legacy_profiles;
    std::shared_ptr<User> user;
    bool end_pending = false;
    bool skip_save = false;
    int pending_slot = -1;
    int pending_challenge_slot = -1;
    std::string pending_challenge_name;
    std::shared_ptr<fw_game::GameResources> mini_game_sounds;
};

GameSession::GameSession(App* app, screens::ScreenSystem* screens, const std::string& profiles,
                         const std::string& legacy_profiles)
    : Quillmere3GameSession(profiles.empty() ? profiles_folder() : profiles), impl_(std::make_unique<Impl>()) {
    impl_->app = app;
    impl_->screens = screens;
    impl_->profiles = profiles.empty() ? profiles_folder() : profiles;
    impl_->legacy_profiles = legacy_profiles.empty() ? legacy_profiles_folder() : legacy_profiles;
}

GameSession::~GameSession() = default;

void GameSession::on_user_changed() {}
void GameSession::on_update(float dt) { Quillmere3GameSession::on_update(dt); }

App* GameSession::app() const { return impl_->app; }
screens::ScreenSystem* GameSession::screen_system() const { return impl_->screens; }
void GameSession::set_screen_system(screens::ScreenSystem* screens) { impl_->screens = screens; }
const std::string& GameSession::profiles() const { return impl_->profiles; }
std::shared_ptr<User> GameSession::user() const { return impl_->user; }
bool GameSession::has_user() const { return impl_->user != nullptr; }
void GameSession::set_user(std::shared_ptr<User> user) { impl_->user = std::move(user); }
SavedGames* GameSession::saved_games() const { return nullptr; }
Game* GameSession::game() const { return nullptr; }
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

void GameSession::save() {}
void GameSession::new_or_continue_game(const std::string&) {}
void GameSession::new_or_continue_challenge(const std::string&, const std::string&) {}
void GameSession::answer_new_or_continue(int, const std::string&, const std::string&) {}
void GameSession::load_slot(int) {}
void GameSession::load_challenge_slot(int, const std::string&) {}
void GameSession::set_pending_slot(int slot) { impl_->pending_slot = slot; }
void GameSession::set_pending_challenge_slot(int slot) { impl_->pending_challenge_slot = slot; }
void GameSession::end_game() {}
void GameSession::to_main_menu() {}
void GameSession::show_saved_message() {}
GameStarter* GameSession::starter() const { return nullptr; }

}  // namespace kolta::verdane
