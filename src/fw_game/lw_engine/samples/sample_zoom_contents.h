#pragma once
// The pictures of the sample garden's computer and its close-ups: the computer, its
// drawer shut and open, the printed note that carries the password, the keypad with its
// done and wrong-entry panels, the pad's button faces per state, and the hint balloon's
// frame. Drawn here by code, for the packed game data and for tests.
#include <cstdint>
#include <string>

namespace kolta::fw_game::lw_engine {

// Painters of the password pieces, shared with the games scene: the printed note (32 x 24),
// the keypad's case (200 x 280) and its done and wrong-entry panels (200 x 84 each).
uint32_t sample_printout(int x, int y);
uint32_t sample_keypad_case(int x, int y);
uint32_t sample_pad_done(int x, int y);
uint32_t sample_pad_wrong(int x, int y);

// Writes every picture under folder; false with a message when one cannot be written.
bool write_sample_zoom_contents(const std::string& folder, std::string& error);

}  // namespace kolta::fw_game::lw_engine
