#pragma once
// The pictures of the sample garden's computer and its close-ups: the computer, its
// drawer shut and open, the printed note that carries the password, the keypad with its
// done and wrong-entry panels, the pad's button faces per state, and the hint balloon's
// frame. Drawn here by code, for the packed game data and for tests.
#include <string>

namespace kolta::fw_game::lw_engine {

// Writes every picture under folder; false with a message when one cannot be written.
bool write_sample_zoom_contents(const std::string& folder, std::string& error);

}  // namespace kolta::fw_game::lw_engine
