#pragma once
// The scene's dialog and hint kinds of the action language: "set_hint", "random_hint",
// "show_dialog", "show_inventory_item_dialog", "show_game_info_dialog" and
// "current_dialog_next_page". Each goes through the scene's dialog manager, which shows
// one dialog at a time and queues the others. Main thread only (inside the dispatch).
#include <string>

namespace kolta::fw_game {
class NamedProperties;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

// True when the record is one of the six kinds, whether or not it showed anything.
bool handle_scene_dialog_action(BrevinorScene& scene, const NamedProperties& record);

// base + "/@" + word + "_" + n for a random n among the consecutive keys _1, _2, ... that
// the skin holds; _1 (read once, so that design mode creates it) when it holds none.
std::string random_text_key(const std::string& base, const std::string& word);

}  // namespace kolta::fw_game::lw_engine
