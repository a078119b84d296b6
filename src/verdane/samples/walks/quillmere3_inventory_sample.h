#pragma once
// The Quillmere 3 game's inventory and hint in the sample garden, played once at start-up
// inside the hidden-object walk: the dock waiting below the view, the key whirling to
// its slot of the opened dock while the dock is still closed, the dock rising under it
// and going down again. Each step goes to the log with the inventory sample's prefix.
// Main thread only.

namespace kolta::fw_game::lw_engine {
class BrevinorGameSession;
class Quillmere3Game;
}  // namespace kolta::fw_game::lw_engine

namespace kolta::verdane {

// False (logged) when the garden's key, the dock or its controller is missing or the key
// does not land.
bool play_quillmere3_inventory_sample(fw_game::lw_engine::BrevinorGameSession& session,
                                      fw_game::lw_engine::Quillmere3Game& game);

}  // namespace kolta::verdane
