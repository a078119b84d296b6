#pragma once
// Start-up of the scene engine library.
namespace kolta::fw_game::lw_engine {

// The engine's saved classes under their present and legacy names. Idempotent.
void register_lw_engine();

// Once the paks are mounted and the skin language is known: builds the path constants and
// the objects-folder table on the main thread. With `log_scenes` it also loads each of
// the scenario's scenes once and logs the number of resources its objects folder lists
// and the objects it holds: a start that shows no scene skips that walk.
void prepare_scene_engine(bool log_scenes);

}  // namespace kolta::fw_game::lw_engine
