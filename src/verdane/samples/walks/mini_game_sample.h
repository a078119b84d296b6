#pragma once
// The sample hall's two mini games, played through once at start-up without a screen:
// the stored list "try_door" starts a game of a type the program does not know, whose
// placeholder is solved by its "Complete" button; "open_lock" starts the inventory-item
// lock, which takes the gem and the key and plays its opening to the end. Each step and
// each completion goes to the log. Main thread.
#include <string>

namespace kolta::verdane {

// False (logged) when a game does not complete; the game runs on either way.
bool play_mini_game_sample(const std::string& profiles = std::string());

}  // namespace kolta::verdane
