#pragma once
// Design mode: the engine's scene tools walked once on the sample scenario's current scene
// as a designer would reach them: the property window's commands of its paths (a trigger
// tested), the deep-level map and the click masks shown and hidden, the layered export and
// the object-names page written into the player's folder, the glue question (answered no
// where nobody can answer), the marks overlay, an object picked with the mouse and the mask
// editor left with Escape. Nothing in the game's data changes. Each step goes to the log.
// Main thread only.
namespace kolta::fw_game::lw_engine {
class BrevinorGame;
class BrevinorGameSession;
}  // namespace kolta::fw_game::lw_engine

namespace kolta::verdane {

// Nothing outside design mode or without a current scene.
void play_design_tools_sample(fw_game::lw_engine::BrevinorGameSession& session, fw_game::lw_engine::BrevinorGame& game);

}  // namespace kolta::verdane
