#pragma once
// The farm game's session: the one object through which the screens reach the current
// player profile, that profile's saved games and the running game, and through which a
// game is started, continued, loaded, saved and ended. The farm screen system makes it
// and keeps it for the life of the application.
//
// The session decides which user is current (and gives that user a saved-games store,
// which owns the running game), how a game begins (new or continued, from which file, and
// which game starter leads the player into it), the hand-over between screens (a slot
// chosen on the load screen is loaded by the main menu; the game menu asks for the game
// to end the next time the main menu shows; an explicit save suppresses the automatic one
// on the way out), when the profile and the autosave are written, and which usage-
// statistics lines are posted for starting and loading games. Main thread only.
#include <memory>
#include <string>

#include "fw_game/lw_engine/game/game_session.h"

namespace kolta::screens {
class ScreenSystem;
}
namespace kolta::fw_game {
class GameResources;
}

namespace kolta::verdane {

class App;
class FarmHost;
class Game;
class GameStarter;
class GameVegetationHost;
class SavedGames;
class TutorialStarter;
class User;
class Users;

// The answers of the new-or-continue question.
enum class NewOrContinueResult { new_game = 0, continue_game = 1, back = 2 };

class GameSession : public fw_game::lw_engine::Quillmere3GameSession {
public:
    // The profiles folders are the farm's (profiles_folder, legacy_profiles_folder) unless
    // others are given (tests). The screen system is where the session pushes and pops
    // screens; without one it pushes nothing.
    explicit GameSession(App* app, screens::ScreenSystem* screens = nullptr, const std::string& profiles = {},
                         const std::string& legacy_profiles = {});
    // Saves unless skip save is set, then drops the store with its game and the user
    // (whose profile is not written again).
    ~GameSession() override;

    // The base's hook once a user has been set.
    void on_user_changed() override;
    // The scene-engine part of the session, then the running game.
    void on_update(float dt) override;

    App* app() const;
    // The application as the screens see it; null without one.
    FarmHost* host() const;
    screens::ScreenSystem* screen_system() const;
    void set_screen_system(screens::ScreenSystem* screens);
    // The profiles folder the users and their saved games live in.
    const std::string& profiles() const;

    // The player profiles of the profiles folder, read on first use.
    Users& users();
    // The current player profile; null while none is set.
    std::shared_ptr<User> user() const;
    bool has_user() const;
    // Makes the user current (none: no user) and gives it a fresh saved-games store.
    void set_user(std::shared_ptr<User> user);
    // The current user's store; null while no user is set.
    SavedGames* saved_games() const;
    // The running game; null without a store or without a game.
    Game* game() const;
    // The base session's game object (the scene-engine game of a mini game while one runs).
    const std::shared_ptr<fw_game::logic::BaseGame>& scene_game() const;

    bool end_pending() const;
    void set_end_pending(bool pending);
    bool skip_save() const;
    void set_skip_save(bool skip);
    int pending_slot() const;
    int pending_challenge_slot() const;
    const std::string& pending_challenge_name() const;
    void set_pending_challenge_name(const std::string& name);
    // The mini-game screens make and fill the sounds the first time; the session keeps them.
    std::shared_ptr<fw_game::GameResources>& mini_game_sounds();

    // Writes the profile, then the autosave; nothing without a user. True only when the
    // autosave was written.
    bool save();
    // Asks whether to start anew when an autosave of the name exists, else starts anew.
    void new_or_continue_game(const std::string& name);
    void new_or_continue_challenge(const std::string& game_name, const std::string& challenge);
    // Pushes the question over the current screen (with the farm's screen system only).
    void ask_new_or_continue(const std::string& game_name, const std::string& challenge);
    // What the question screen answers; another value throws
    // "Unknown new_or_continue_game_result".
    void answer_new_or_continue(int result, const std::string& game_name, const std::string& challenge);
    // The campaign's slot: 0 the autosave, 1 to 5 the slot files 0 to 4.
    void load_slot(int slot);
    void load_challenge_slot(int slot, const std::string& challenge);
    // -1 for none.
    void set_pending_slot(int slot);
    void set_pending_challenge_slot(int slot);
    // Saves (unless skip save is set), ends a scene game and drops the running game.
    void end_game();
    // Set when a won game asks to end; the game's screens close themselves on seeing it.
    void set_end_game(bool end) { end_game_requested_ = end; }
    bool end_game_requested() const { return end_game_requested_; }
    // Back to a fresh main menu unless the main menu is on top already.
    void to_main_menu();
    // The "saved" notice over the current screen.
    void show_saved_message();

    // What shows the tutorial's steps over the top screen, made on first use.
    TutorialStarter& tutorial_starter();
    // The host every plant asks while the session lives, answering from the running game;
    // it keeps the plant the player chose to upgrade for the game screen.
    GameVegetationHost& plants_host();

    // The starter of the game mode last started or loaded; null before any.
    GameStarter* starter() const;
    // The game starters record the mode among the profile's started games.
    void record_started_game(const std::string& name);

    // True while the session lives: screens that outlive it (the screen system lets its
    // stack go after the session) keep this and stop reaching the session once it is false.
    std::shared_ptr<const bool> alive() const { return alive_; }

private:
    // A new game of the name, or its autosave, then its starter.
    void start_game(const std::string& name, bool is_new);
    // The store's game, attached again, led in by a fresh starter of the mode.
    void start_current(const std::string& game_name, bool is_new);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool end_game_requested_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The name of the top screen of the game's application; empty without a farm screen
// system or with an empty stack.
std::string top_screen_name(Game& game);

}  // namespace kolta::verdane
