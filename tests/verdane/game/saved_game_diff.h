#pragma once
// Saved games compared byte for byte as a replayed run must write them again: the spans
// that hold the wall clock (and not the game) are masked, each by its name, and a
// difference is told as the first record field that differs (money, day, ridges, plants,
// storage, marks), not only as an offset. Reading a record into a game needs the game's
// data: the running game's, in the in-process rounds.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kolta::verdane {
class Game;
}

namespace verdane_game_fakes {

// Bytes of a saved file that the wall clock wrote.
struct ClockField {
    std::string name;
    std::size_t offset = 0;
    std::size_t size = 0;
};

// Those of a ".game" file (the autosave and the slots): the usage statistics' play time.
std::vector<ClockField> game_file_clock_fields();
// Those of "slots.dat": each slot's save time, the slot file's last write.
std::vector<ClockField> slot_table_clock_fields();

// The bytes with the fields zeroed (as far as the bytes reach).
std::string masked(std::string bytes, const std::vector<ClockField>& fields);

// The fields of a game's record a replay must give again, in the order they are compared:
// (name, the value as text).
std::vector<std::pair<std::string, std::string>> record_fields(kolta::verdane::Game& game);

// The saved game's bytes read into a game built for loading; null when they do not read.
std::unique_ptr<kolta::verdane::Game> read_saved_game(const std::string& bytes);
// A game written as a ".game" file is.
std::string saved_game_bytes(kolta::verdane::Game& game);

// Empty when the two ".game" files are the same but for their clock fields; otherwise the
// first differing byte and the first record field that differs, with both values.
std::string game_file_difference(const std::string& expected, const std::string& actual);
// The same for two files compared without reading them as games (the slot table).
std::string byte_difference(const std::string& expected, const std::string& actual,
                            const std::vector<ClockField>& fields);

}  // namespace verdane_game_fakes
