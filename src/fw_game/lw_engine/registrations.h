#pragma once
// Start-up of the scene engine library.
namespace kolta::fw_game::lw_engine {

// The engine's saved classes under their present and legacy names. Idempotent.
void register_lw_engine();

// Once the paks are mounted and the skin language is known: builds the path constants and
// the objects-folder table on the main thread and logs the scenario's scenes with the
// number of resources each objects folder lists.
void prepare_scene_engine();

}  // namespace kolta::fw_game::lw_engine
