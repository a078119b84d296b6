#pragma once
// The pictures of the menus' screens, drawn here by code; samplegen writes them into the
// packed game data: the options' slider track and thumb and its check boxes, and the wide
// menu buttons (plain and lit) of the main menu and the game menu, and the arrows that
// turn the pages of the help and the high scores, and the trophy room's wall as a still
// animation, the challenges' lock, and the seedling shop's plants, the picture behind
// them and its no-money buttons, the bouquet shop's "sell all" plank and corner plate, and
// the game menu's clear window.
// Their layout lies in data/xml.
#include <string>
#include <vector>

namespace kolta::verdane {

// Resource paths (with their extensions) of every file written.
const std::vector<std::string>& menu_screen_sample_paths();
// Writes the files under folder; false with a message when one cannot be written.
bool write_sample_menu_screens(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
