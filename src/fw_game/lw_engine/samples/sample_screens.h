#pragma once
// The pictures of the engine's game menu and options screens: their backgrounds, the
// window button, the check boxes and the slide bar's knob. Drawn here by code; the build
// writes them into the packed game data (apps/samplegen).
#include <string>
#include <vector>

namespace kolta::fw_game::lw_engine {

// Data paths ("data/gui/game_menu/background.png", ...).
const std::vector<std::string>& sample_screen_paths();

// Writes every picture under folder; false with a message when one cannot be written.
bool write_sample_screens(const std::string& folder, std::string& error);

}  // namespace kolta::fw_game::lw_engine
