#pragma once
// What the conditions and the action handlers share: the kind of a numbered node, finding
// the farm, town, quest or task they act on, and showing a message the player (or,
// headless, the log) sees.
#include <memory>
#include <set>
#include <string>

#include "verdane/game/state/game.h"

namespace kolta::fw::properties_quests {
class PropertiesBaseQuest;
class PropertiesQuestManager;
}  // namespace kolta::fw::properties_quests
namespace kolta::fw::properties_tasks {
class PropertiesTasksManager;
}

namespace kolta::verdane {

class Farm;
class Game;
class SimpleTown;

namespace detail {

// The id less its number suffix: day_delay_2 is a day_delay.
std::string kind_of(const std::string& id);
// The location, or the current one when it is empty.
std::string location_or_current(const std::string& location, Game& game);
// The location's farm when the game holds both its farm and its town, else null.
std::shared_ptr<Farm> farm_with_town(const std::string& location, Game& game);
// The quest of the path in the location's town (made on first use); null when the town
// has no quests or no such quest.
fw::properties_quests::PropertiesBaseQuest* quest_at(const std::string& location, const std::string& path, Game& game);
// Creates the task of the name from the quest's tasks node in the manager, registers it
// under the quest's path and the name (replacing one of that path) and answers it.
void create_and_activate_task(fw::properties_tasks::PropertiesTasksManager& tasks,
                              fw::properties_quests::PropertiesBaseQuest& quest, const std::string& name);
// The names of the child nodes below the path in the manager of the id, sorted.
std::set<std::string> child_names(const std::string& manager_id, const std::string& path);
// A modal box with one OK button; logged instead where no display is available.
void show_message(const std::string& caption, const std::string& text);

template <class Act>
void on_current_farm(Game& game, Act act) {
    if (auto farm = game.current_farm_ptr()) act(*farm);
}

}  // namespace detail

}  // namespace kolta::verdane
