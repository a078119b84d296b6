#pragma once
// The award step that the bouquets, global map, farm shop and town screens run every
// frame: while the calling screen is on top and no screen command is queued, the first
// ready trophy of the player (in the manager's order) posts "trophy&name=<name>" and its
// trophy screen is pushed over the caller; making that screen raises the trophy one level.
// One level of one trophy per step: the next shows once the player closed this one.
// Main thread only.
namespace kolta::screens {
class Screen;
}

namespace kolta::verdane {

class Game;

// True when a trophy screen was pushed.
bool show_ready_trophy(screens::Screen& screen, Game& game);

// The HUD's trophy row asks the trophies themselves whether they are ready.
void register_trophy_rules();

}  // namespace kolta::verdane
