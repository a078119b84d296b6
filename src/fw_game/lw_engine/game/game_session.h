#pragma once
// The engine's game session: the profile store, the high-score table, the background
// music, the "save_game" and "load_game" requests (served in the next update, a save
// before a load), and the saved-game file "game.sav" of each user with its ten backups
// game1.sav (newest) to game10.sav.
//
// A save writes "game.sav.tmp" completely before anything else changes; only then are
// the backups moved up and the new file renamed over "game.sav", so a failed write leaves
// every earlier file as it was. A load tries game.sav, then the backups in order, and
// applies a file's statistics and resource-group blocks only once the whole file was
// read. Main thread only.
#include <memory>
#include <string>

#include "fw_game/logic/base_game_session.h"
#include "fw_game/lw_engine/game/high_scores.h"

namespace kolta::io {
class IStream;
}

namespace kolta::fw_game::logic {
class ActionSubscriptions;
class BaseGame;
class User;
class Users;
}  // namespace kolta::fw_game::logic

namespace kolta::fw_game::lw_engine {

inline constexpr int saved_game_backups = 10;

class BrevinorGameSession : public logic::BaseGameSession {
public:
    // The profiles folder of the user's data folder unless another is given (tools, tests).
    explicit BrevinorGameSession(const std::string& profiles = std::string());
    // Saves the user's profile.
    ~BrevinorGameSession() override;

    void on_user_changed() override;
    void on_update(float dt) override;
    // Records a "save_game" or "load_game" request for the next update; any other action
    // changes nothing.
    void on_save_load_action(const logic::BaseAction& action);

    // The user's "game.sav" in this session's profiles folder; empty without a user or
    // for an id that would leave its folder.
    std::string saved_game_path(const std::shared_ptr<logic::User>& user) const;
    // True when the file was written; a failure is logged and the previous file stays.
    bool save_current_game();
    void delete_current_saved_game();

    logic::Users& users() { return *users_; }
    HighScoreTable& high_scores() { return high_scores_; }
    MusicPlaylist& music() { return music_; }
    bool save_requested() const { return save_requested_; }
    bool load_requested() const { return load_requested_; }

private:
    std::string profiles_;
    std::unique_ptr<logic::Users> users_;
    HighScoreTable high_scores_;
    MusicPlaylist music_;
    bool save_requested_ = false;
    bool load_requested_ = false;
    std::unique_ptr<logic::ActionSubscriptions> subscriptions_;
};

// The session of the Quillmere3 variant: it adds no tutorial profile object to its users.
class Quillmere3GameSession : public BrevinorGameSession {
public:
    using BrevinorGameSession::BrevinorGameSession;
};

// Saves the session's game for its user: through the engine session's folder when the
// session is one, else through the profiles folder. True when the file was written.
bool save_session_game(logic::BaseGameSession& session);
void delete_session_saved_game(logic::BaseGameSession& session);

// The user's files in the profiles folder; nothing without a user or with an id that would leave its folder.
bool save_game(const std::shared_ptr<logic::BaseGame>& game, const std::shared_ptr<logic::User>& user);
std::shared_ptr<logic::BaseGame> load_game(const std::shared_ptr<logic::User>& user);
void delete_saved_game(const std::shared_ptr<logic::User>& user);

// The same over a main file's path. Saving logs its failures and never throws; true
// when the new file is in place.
bool save_game_file(const std::shared_ptr<logic::BaseGame>& game, const std::string& main_file);
// A saved-game file of the same form at its own path, without backups (the debug report).
bool save_game_copy(const std::shared_ptr<logic::BaseGame>& game, const std::string& file);
std::shared_ptr<logic::BaseGame> load_game_file(const std::string& main_file);
// The body of a saved-game file after its header: the game, then the statistics and the
// resource-group blocks, which are applied once both were read. Throws on a failed read
// when the stream's exceptions are on; the game may be empty.
std::shared_ptr<logic::BaseGame> read_saved_game(io::IStream& in);
// Backup n (1 to 10) of a main file "<x>.sav": "<x>" + n + ".sav"; 0 is the main file.
std::string saved_game_backup(const std::string& main_file, int number);

}  // namespace kolta::fw_game::lw_engine
