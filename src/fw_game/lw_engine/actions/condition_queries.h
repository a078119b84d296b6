#pragma once
// What the engine's conditions ask of objects that other parts of the engine own (the
// tasks, inventory and hint game objects, the by-name group manager, circles, blinks,
// containers, the contour task, the input handler, scripts, the application). Each
// owner fills its members when it registers at start-up; an empty member answers as if
// the object were missing, and a condition then fails as it does without a tasks object.
// Main thread only.
#include <functional>
#include <optional>
#include <string>

namespace kolta::fw_game::logic {
class BaseGame;
}

namespace kolta::fw_game::lw_engine {

class BrevinorScene;

struct ConditionQueries {
    using Game = logic::BaseGame*;
    // None without a tasks object.
    std::function<std::optional<bool>(Game, const std::string& task)> task_active;
    std::function<std::optional<bool>(Game, const std::string& task)> task_complete;
    // None without an inventory.
    std::function<std::optional<bool>(Game, const std::string& item)> inventory_has_item;
    // Items stacked in the first entry whose slot object has that slot name (0 when none);
    // none without an inventory.
    std::function<std::optional<int>(Game, const std::string& slot_name)> inventory_slot_items;
    // The hint energy, 0 to 1; none without a hint object.
    std::function<std::optional<float>(Game)> hint_energy;
    // An inventory-item object of that name is in the scene and may be taken now.
    std::function<bool(BrevinorScene&, const std::string& name)> inventory_item_can_take;
    // The name of the item the input handler holds; "" when none.
    std::function<std::string(BrevinorScene&)> item_in_hand;
    // None without a group manager (or, for the count, when it does not know the group).
    std::function<std::optional<bool>(BrevinorScene&, const std::string& group)> group_collected;
    std::function<std::optional<int>(BrevinorScene&, const std::string& group)> group_collected_count;
    // Items the by-name group still needs (its total less its taken count; 0 while it is
    // not enabled or complete); none without a group manager.
    std::function<std::optional<int>(BrevinorScene&, const std::string& group)> group_remaining;
    // None without a group manager.
    std::function<std::optional<bool>(BrevinorScene&, const std::string& group)> group_complete;
    // The first circles object listing the item has it among its taken items; none when
    // no circles object lists it.
    std::function<std::optional<bool>(BrevinorScene&, const std::string& item)> circle_item_taken;
    // The circles object of that name reports its base taken; none when it is missing.
    std::function<std::optional<bool>(BrevinorScene&, const std::string& circles)> circle_base_taken;
    // None without a blinks object.
    std::function<std::optional<bool>(BrevinorScene&, const std::string& blink)> blink_enabled;
    // The first container holding the name keeps it hidden when it opens.
    std::function<bool(BrevinorScene&, const std::string& name)> container_keeps_hidden;
    // The scene's find-by-contour task lists an item of that name.
    std::function<bool(BrevinorScene&, const std::string& name)> contour_task_lists;
    std::function<bool()> survey_mode;
    // Calls the global script function with the game's script object; none when the
    // call failed or gave no boolean (the script layer reports that once, with its
    // traceback). Must not throw.
    std::function<std::optional<bool>(const std::string& function, Game)> script_predicate;
};

// The process's one table.
ConditionQueries& condition_queries();
// Fills the members this library can answer (inventory, hint energy, circles) and the
// hint search's task and hint-target checks. Called by register_lw_engine.
void install_engine_condition_queries();

}  // namespace kolta::fw_game::lw_engine
