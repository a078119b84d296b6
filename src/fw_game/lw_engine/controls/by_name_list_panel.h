#pragma once
// The find-by-name task's list panel and flight: the list control behind the task's panel
// interface, and the take flight that whirls a found item's picture into its name. Both
// factories are installed by register_by_name_list_panel at start-up.
namespace kolta::fw_game::lw_engine {

void register_by_name_list_panel();

}  // namespace kolta::fw_game::lw_engine
