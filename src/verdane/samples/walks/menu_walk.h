#pragma once
// A start-up walk through the engine's game menu, so that a headless run shows it: once
// an engine game is attached and its game screen is the top screen with no loading
// pause, Escape opens the game menu over the scene, its options button opens the options
// screen with its slide bars, and Cancel brings the game back. Each step goes to the log.
// Main thread only.
namespace kolta::fw_game::gui {
class GameScreenSystem;
}

namespace kolta::verdane {

void start_menu_walk(fw_game::gui::GameScreenSystem& system);
// One step per update frame; nothing once the walk is over or was never started.
void update_menu_walk();
void stop_menu_walk();
bool menu_walk_done();

}  // namespace kolta::verdane
