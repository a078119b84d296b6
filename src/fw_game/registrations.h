#pragma once
// Start-up registrations of the game layer (see kolta/registrations.h for the rule).
namespace kolta::fw_game {

// The saved classes of the game logic bases (the plain game and scene).
void register_fw_game();

}  // namespace kolta::fw_game
