#pragma once
// The saved record of one game, version 14, as the ".game" files carry it. The reader
// takes every version from 0 on and gives older records the defaults of what they lack;
// a damaged record fails the stream (or throws the stream's failure when its mask says
// so), and the saved-games store decides what becomes of the file.
#include <cstdint>

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::verdane {

class Game;
struct PlaceRecord;

inline constexpr std::int32_t game_record_version = 14;

// What a read sets up. `whole`: the game that is to play, with its statistics, profile
// and script global. `summary`: the record's values alone (a saved slot's day and
// difficulty), nothing outside the game touched.
enum class GameRead { whole, summary };

void write_game(io::OStream& s, Game& game);
// Into a game built for loading (the default constructor); finishes its set-up.
void read_game(io::IStream& s, Game& game, GameRead use = GameRead::whole);

// The place block: version 1, the location, on-farm, in-town and in-shop flags.
void write_place(io::OStream& s, const PlaceRecord& place);
void read_place(io::IStream& s, PlaceRecord& place);

}  // namespace kolta::verdane
