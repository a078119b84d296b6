#pragma once
// What a farm screen needs of the application and the session around it: the screen
// stack, the window's size, the focus-lost flag, the shut-down callbacks, the running
// game and the farm's resources. The running game gives the screens a SessionScreenHost;
// tests give them a fake. Screens share their host, so it lives as long as the last of
// them. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kolta/text_params.h"

namespace kolta::screens {
class ScreenSystem;
}
namespace kolta::fw {
class WebStatistics;
}

namespace kolta::verdane {

class CharacterSkills;
class FarmHost;
class Game;
class GameSession;
class SavedGames;
class TutorialStarter;
class User;
class Vegetation;
class VDResourceManager;

// What the farm screens ask of the tutorial: whether its dialog is on show, and whether a
// tutorial waits to be shown on the screen on top.
class TutorialQueries {
public:
    virtual ~TutorialQueries() = default;
    virtual bool dialog_running() const = 0;
    virtual bool has_queued_tutorials() const = 0;
};

// What the trophy room shows of one trophy.
struct TrophyRoomEntry {
    std::string name;
    int level = 0;
    // 0: not known; the tooltip then always names the next level.
    int max_level = 0;
    bool enabled = true;
    // "%count%" and the like for the next level, and "%bonus_percent%".
    TextParams progress;
    TextParams bonus;
};

// An amount a skill earned during the day (a bonus name such as "attack_specific_beetle"),
// applied and shown as a note over the farm.
struct SkillUpNote {
    std::string skill;
    float amount = 0.0f;
};

class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    virtual screens::ScreenSystem* screen_system() = 0;
    // The window's size in pixels (1024 x 768 in this game).
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool focus_lost() const = 0;
    virtual void set_focus_lost(bool lost) = 0;
    // Run once when the application shuts down; an empty callback is refused.
    virtual int add_shutdown_callback(std::function<void()> callback) = 0;
    // Nothing for an unknown id.
    virtual void remove_shutdown_callback(int id) = 0;
    // The running game; null while none runs.
    virtual Game* game() = 0;
    // Takes the running game off its farm; nothing while no game runs.
    virtual void leave_farm();
    virtual std::shared_ptr<VDResourceManager> resources();

    // The running game's tutorial; without a game, or before the tutorial has its dialog
    // manager, no dialog runs and only the game's queue counts.
    virtual const TutorialQueries& tutorial();
    // What shows the tutorial's steps on their own screen; none by default.
    virtual TutorialStarter* tutorial_starter() { return nullptr; }
    // Starts the play list (in random order) unless the music player already plays it.
    virtual void play_music_list(const std::string& path) {}
    // The plant waiting for the player's choice of its next kind; none by default.
    virtual std::shared_ptr<Vegetation> take_pending_upgrade() { return nullptr; }
    // The amounts the player's skill events earned since the last call, in bonus-name
    // order; none without a player.
    virtual std::vector<SkillUpNote> take_skill_up_notes();
    // The player's skills, to which the notes' amounts go; null without a player.
    virtual CharacterSkills* skills();

    // The session's hand-over between screens. Leaving: the play screens pop themselves
    // on top while it is set, down to the main menu, which ends the game.
    virtual bool leaving() const { return false; }
    virtual void set_leaving(bool leaving) {}
    // The slot the load screen chose, -1 for none.
    virtual int pending_game_slot() const { return -1; }
    // Writes the profile and the running game's autosave; true only when the autosave was
    // written.
    virtual bool save_game() { return false; }
    // Set: the main menu does not save the game again when it ends it.
    virtual void set_saved_before_leaving(bool saved) {}
    // Ends a running scene-engine game, clears the stack and pushes a fresh main menu;
    // nothing while the main menu is on top.
    virtual void return_to_main_menu() {}
    // The "saved" notice over the top screen.
    virtual void show_saved_message() {}
    // The current player profile; null without one.
    virtual User* user() { return nullptr; }
    // The user's trophies in the trophy manager's order; by default from the profile:
    // name, level, max level, enabled, the next level's progress by the profile's
    // counters and the bonus of the levels won.
    virtual std::vector<TrophyRoomEntry> trophy_room_entries();
    // The current user's saved games; null without a user.
    virtual SavedGames* saved_games() { return nullptr; }
    // The entry (0 the autosave, 1 to 5 the slots) the main menu loads next; each posts
    // its usage event.
    virtual void set_pending_game_slot(int entry) {}
    virtual void set_pending_challenge_slot(const std::string& challenge, int entry) {}

    // The window and the running volumes as the options screen sets them.
    virtual bool windowed() const { return true; }
    virtual void set_music_volume(float volume) {}
    virtual void set_sound_volume(float volume) {}
    // The music player plays and is not paused.
    virtual bool music_playing() const { return false; }
    // The user configuration applied: volumes, screen mode, custom cursor.
    virtual void apply_user_options() {}
    // The user configuration written to its file now, not only when the game ends: the
    // options' OK survives a crash or a kill.
    virtual void store_user_options() {}

private:
    std::unique_ptr<TutorialQueries> game_tutorial_;
};

// The running application's host, reached through the session. Without an application
// the window is 1024 x 768, the focus never lost and no callback is kept. A screen may
// outlive the session (the stack goes after it on the way out): from then on the host
// answers as if there were no application and no game.
class SessionScreenHost : public ScreenHost {
public:
    explicit SessionScreenHost(GameSession& session);

    screens::ScreenSystem* screen_system() override;
    int width() const override;
    int height() const override;
    bool focus_lost() const override;
    void set_focus_lost(bool lost) override;
    int add_shutdown_callback(std::function<void()> callback) override;
    void remove_shutdown_callback(int id) override;
    Game* game() override;
    void play_music_list(const std::string& path) override;
    bool leaving() const override;
    void set_leaving(bool leaving) override;
    int pending_game_slot() const override;
    bool save_game() override;
    void set_saved_before_leaving(bool saved) override;
    void return_to_main_menu() override;
    void show_saved_message() override;
    User* user() override;
    TutorialStarter* tutorial_starter() override;
    // The plant the running game's host keeps for the player's choice, once.
    std::shared_ptr<Vegetation> take_pending_upgrade() override;
    SavedGames* saved_games() override;
    void set_pending_game_slot(int entry) override;
    void set_pending_challenge_slot(const std::string& challenge, int entry) override;
    bool windowed() const override;
    void set_music_volume(float volume) override;
    void set_sound_volume(float volume) override;
    bool music_playing() const override;
    void apply_user_options() override;
    void store_user_options() override;

private:
    FarmHost* app() const;
    // The session while it lives, else null.
    GameSession* live() const { return *alive_ ? &session_ : nullptr; }

    GameSession& session_;
    std::shared_ptr<const bool> alive_;
};

// The screens' usage statistics go to this queue (null: the process's one).
void set_screen_statistics(fw::WebStatistics* statistics);
void post_screen_statistics(const std::string& text);

}  // namespace kolta::verdane
