#pragma once
// The sample garden's dialogs, played once at start-up in an engine session of their own:
// the gardener's two-page talk, whose pages run their actions as the scene's, and the
// two-page dialog of the coin, which hands the coin into the inventory as its first page
// is left; the game is saved and loaded while the coin's dialog shows its second page,
// and the loaded dialog ends without a second hand-over. Each step goes to the log. Main
// thread only.
#include <string>

namespace kolta::verdane {

// False (logged) when a step fails. profiles empty: the engine's profiles folder of the
// user's data folder.
bool play_dialog_sample(const std::string& profiles = std::string());

}  // namespace kolta::verdane
