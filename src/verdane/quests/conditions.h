#pragma once
// The farm game's conditions: the single tests against the running game and the
// evaluation of a condition list. A record carries its list under "conditions" (node names
// separated by ";"), the path under which those nodes lie ("conditions_prop_base") and the
// property manager that holds them ("property_manager_id"); a node's kind is its name less
// a number suffix (day_delay_2 is a day_delay), its values are read through the condition
// data cache. A list holds when every known kind in it holds, left to right; the tests
// after a failing one are not run. Main thread only.
#include <string>
#include <vector>

#include "fw_game/named_properties.h"

namespace kolta::verdane {

class Game;

// The single tests: their values, then the game. Lists are split by the ";" list rule.
// Tests that look at a location answer false when the game holds no town (and, where
// said, no farm) for it yet.
bool have_marks(const std::string& marks, Game& game);
bool in_screen(const std::string& location, const std::string& screen_name, Game& game);
bool have_vegetations_count_from_list(const std::string& names, int count, Game& game);
bool have_not_vegetations_all_from_list(const std::string& names, int count, Game& game);
bool have_vegetations(const std::string& name, int count, Game& game);
bool have_decoration_level(const std::string& name, int level, Game& game);
bool have_items(const std::string& name, int count, const std::string& location, Game& game);
// The three counters measure from their first run per id; the start is kept in the
// current town (the given location's town for the bouquets) and written even when the
// test then fails.
bool day_delay(const std::string& id, int delay, Game& game);
bool bouqets_selled_counts(const std::string& id, const std::string& location, int count, Game& game);
bool killed_vegs_counts(const std::string& id, int count, Game& game);
// May take a plant marked for removal off its ridge.
bool have_empty_ridge(Game& game);
bool quest_status(const std::string& status, const std::string& location, const std::string& path, Game& game);
bool have_bug(const std::string& location, Game& game);
bool have_prize_item(const std::string& location, Game& game);
bool have_dropped_bug_item(const std::string& location, Game& game);
bool have_product_on_vegetation(const std::string& location, Game& game);
// The location is checked for a town; the water and the capacity are the current farm's.
bool water_is_full(const std::string& location, Game& game);
bool have_vetation_want_water(const std::string& location, Game& game);
bool have_dieing_vegetation(const std::string& location, Game& game);
bool have_tamsel(Game& game);
bool need_sell_flowers(Game& game);
// True for an index past the last ridge or a negative one.
bool ridge_has_vegetation(const std::string& location, int num_ridge, Game& game);
bool can_complete_task_path(const std::string& location, const std::string& path, Game& game);
bool can_level_up(Game& game);
bool can_level_up_tamsel(Game& game);

bool survey_mode_enabled();
// The global function's boolean result; true for an empty name, a missing function or a
// result that is not a boolean. A Lua error is reported and answers false; the state's
// stack is left as it was.
bool call_script_function(const std::string& func_name);
bool have_global_shop_item(const std::string& item_name, Game& game);
bool run_script_text(const std::string& func_text);
// The ridges of the current farm whose plant is named in the list, summed over the names.
int vegetations_count_from_list(const std::string& names, Game& game);

namespace utils {

// "quest_status_active" 1, "quest_status_done" 2, "quest_status_debug" 3, else 0.
int str_to_quest_status(const std::string& text);

// Whether the record's condition list holds. A record lacking any of the three keys
// holds; unknown kinds and empty items are passed over.
bool try_condition(const fw_game::NamedProperties& record, Game& game);
// The task form for a quest's dialog buttons: only can_complete_task, cant_complete_task
// and their "_root" forms are tested, against the tasks of the quest at quest_path (or of
// its top-level quest) in the current town. False when the current town has no such quest.
bool try_condition(const fw_game::NamedProperties& record, Game& game, const std::string& quest_path);

// The condition kinds in catalogue order (for the design-mode value selecter).
const std::vector<std::string>& condition_kinds();

// Start-up: the global map's action buttons test their records with try_condition, and
// the design-mode selecter of "conditions" keys offers the kinds.
void register_conditions();

}  // namespace utils

}  // namespace kolta::verdane
