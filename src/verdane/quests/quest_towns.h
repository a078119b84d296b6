#pragma once
// What the farm's quests, tasks and quest information need of a location's town: its
// quest and task managers, its map from quest path to the persons the quests are
// registered on, and its in-game quest panel. The towns register the look-up once they
// keep these; until then every location answers that it has no such town. Main thread
// only.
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
namespace kolta::fw_game {
class NamedProperties;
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

// The town of the location as it is now; none when the game has no town there. A look-up
// may make the town on first use.
using QuestTownLookup = std::function<std::optional<QuestTown>(Game& game, const std::string& location)>;
void set_quest_town_lookup(QuestTownLookup lookup);
std::optional<QuestTown> quest_town(Game& game, const std::string& location);

// The game's test of a record's condition list ("conditions", "conditions_prop_base",
// "property_manager_id"). Until the game's conditions register theirs, a record whose
// list is empty or absent holds and any other does not.
using GameConditionTest = std::function<bool(const fw_game::NamedProperties& record, Game& game)>;
void set_game_condition_test(GameConditionTest test);
bool test_game_conditions(const fw_game::NamedProperties& record, Game& game);

}  // namespace kolta::verdane
