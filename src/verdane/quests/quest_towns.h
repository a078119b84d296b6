#pragma once
// What the farm's quests, tasks and quest information need of a location's town: its
// quest and task managers, its map from quest path to the persons the quests are
// registered on, and its in-game quest panel. Until the town class registers a look-up
// of its own, the game's towns answer with their managers alone (no persons, no panel).
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kolta::fw::properties_quests {
class PropertiesQuestManager;
}
namespace kolta::fw::properties_tasks {
class PropertiesTasksManager;
}

namespace kolta::verdane {

class Game;

// Quest path -> names of the persons (holders) the quest is registered on.
using QuestHolders = std::map<std::string, std::set<std::string>>;

struct QuestTown {
    std::string location;
    // The game has opened the location.
    bool opened = false;
    fw::properties_quests::PropertiesQuestManager* quests = nullptr;
    fw::properties_tasks::PropertiesTasksManager* tasks = nullptr;
    const QuestHolders* holders = nullptr;
    // The town's in-game quest panel hears of a task path activated or completed.
    std::function<void(const std::string& task_path)> on_task_activated;
    std::function<void(const std::string& task_path)> on_task_completed;
};

// The town of the location as it is now; none when the game has no town there and has
// not opened the location. An opened location's town is made on first use.
using QuestTownLookup = std::function<std::optional<QuestTown>(Game& game, const std::string& location)>;
void set_quest_town_lookup(QuestTownLookup lookup);
std::optional<QuestTown> quest_town(Game& game, const std::string& location);

}  // namespace kolta::verdane
