#pragma once
// The saved games of one player profile: one autosave per game and five numbered save
// slots with a small table that describes them, under
// "<profile>/saved_games/<key>/" ("autosave.game", "slot_0.game" .. "slot_4.game",
// "slots.dat"). The key is the game's name ("adventure"), or "champing_" and the
// challenge's name for a challenge. The store owns the running game.
//
// Every file is written beside itself as "<name>.tmp" and renamed over the old one once
// complete: a failed write leaves the previous file and the running game as they were.
// A save that does not load (damaged, short, from a newer version) is refused: it is
// kept as "<name>.bad" (an older damaged copy is replaced; a save is never deleted) and
// the player is told which save it was and why. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "verdane/game/state/slot_info.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Game;
class GameSession;

inline constexpr int kSaveSlots = 5;

// A refusal as the player's message box shows it: each path by its file name alone (the
// log keeps the whole path) and each sentence on a line of its own, so that the box
// fits the screen.
std::string refusal_box_text(const std::string& text);

// The table of a key's save slots, five empty records when new.
class SavedSlots {
public:
    SavedSlots() : slots_(kSaveSlots) {}

    std::size_t size() const { return slots_.size(); }
    // std::out_of_range beyond the size.
    SlotInfo& at(std::size_t index) { return slots_.at(index); }
    const SlotInfo& at(std::size_t index) const { return slots_.at(index); }
    // Any record whose save time is set.
    bool any_used() const;
    std::vector<SlotInfo>& records() { return slots_; }
    const std::vector<SlotInfo>& records() const { return slots_; }

private:
    std::vector<SlotInfo> slots_;
};

// Version 0, the count, then per record its version 0, difficulty, day and the two
// halves of the save time, each a 32-bit integer.
void write_saved_slots(io::OStream& s, const SavedSlots& slots);
// Replaces the records with the stream's. A count of -2 is followed by the real count.
// A negative count fails the stream with no record read; a count beyond what the bytes
// left can hold, or a damaged record, fails it after the records before the damage.
void read_saved_slots(io::IStream& s, SavedSlots& slots);

class SavedGames {
public:
    // Told about a save that was refused: the text names the file and why.
    using RefusalReport = std::function<void(const std::string& text)>;

    SavedGames(std::string profile_folder, GameSession* session);
    ~SavedGames();
    SavedGames(const SavedGames&) = delete;
    SavedGames& operator=(const SavedGames&) = delete;

    Game* game() const { return game_.get(); }
    bool has_game() const { return game_ != nullptr; }
    const std::string& game_name() const { return game_name_; }
    const std::string& challenge_name() const { return challenge_name_; }
    const std::string& profile_folder() const { return profile_folder_; }

    bool autosave_exists(const std::string& key) const;
    bool autosave_exists(const std::string& game_name, const std::string& challenge) const;

    void create_game(const std::string& name);
    void create_challenge(const std::string& game_name, const std::string& challenge);
    // Each returns whether a game is held afterwards.
    bool load_autosave(const std::string& game_name);
    bool load_slot(const std::string& game_name, int n);
    bool load_challenge_autosave(const std::string& game_name, const std::string& challenge);
    bool load_challenge_slot(const std::string& game_name, const std::string& challenge, int n);

    // True when the autosave was written; a failure is logged and changes nothing else.
    [[nodiscard]] bool autosave();
    // True when slot n's file and the key's table were written; false also when the
    // table was never asked for or n is no slot.
    [[nodiscard]] bool save_to_slot(int n);

    // The campaign's / a challenge's table: read from its file the first time, then kept.
    // Slots are mended from the slot files then: a slot whose file is missing is empty, a
    // file the table does not list (the table damaged or missing) is listed from its
    // record, or as damaged when it does not read; a listed slot whose file does not read
    // is marked damaged. A table so mended, or one that did not read, is written back.
    SavedSlots& slots();
    SavedSlots& slots(const std::string& challenge);

    // The campaign's / a challenge's autosave is set aside as "<name>.bad"; the game goes.
    void discard_autosave();
    void discard_challenge_autosave(const std::string& challenge);
    // No game, no names.
    void reset();

    // "<profile>/saved_games/<key>/autosave.game", "…/slot_<n>.game", "…/slots.dat".
    std::string autosave_path(const std::string& key) const;
    std::string slot_path(const std::string& key, int n) const;
    std::string slots_path(const std::string& key) const;
    // The key the running game is saved under.
    std::string save_key() const;

    // Where refusals go; the default logs the text and shows it in a message box (as
    // refusal_box_text words it).
    // Returns the previous one.
    static RefusalReport set_refusal_report(RefusalReport report);

private:
    void replace_game(std::unique_ptr<Game> game);
    // Reads path into a fresh loading game; false (the save set aside and reported, no
    // game) when it does not read.
    bool load_file(const std::string& path);
    SavedSlots& slots_of(const std::string& key);
    // The record a slot file gives: its day, difficulty and time, or damaged.
    SlotInfo probe_slot(const std::string& path);
    // Empties slot n of key's table, when the table was read.
    void forget_slot(const std::string& key, int n);

    std::string profile_folder_;
    std::unique_ptr<Game> game_;
    std::string game_name_;
    std::string challenge_name_;
    GameSession* session_ = nullptr;
    std::map<std::string, std::shared_ptr<SavedSlots>> slot_tables_;
};

// "champing_" + challenge.
std::string challenge_key(const std::string& game_name, const std::string& challenge);

}  // namespace kolta::verdane
