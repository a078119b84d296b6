#pragma once
// The town the game builds until the town class registers its own factory: a plain town
// whose quest and task managers are the farm's quests and tasks of the location's quest
// database "quests_<location>" (its quests under "root/quests/<location>"). A location
// without that database gets a town without quests. The managers are made on first use,
// once the game keeps the town (their quests test conditions that look the town up), from
// the saved record when the town was loaded, else from the files; they are saved with the
// town and hear the game's quest actions. The town runs its quests' commands sent for its
// location: the task commands, the dialog commands (through start_dialog, which a plain
// town ignores), "do_select" and "set_root_quest_status"; quests are registered on no
// person. Whoever shows the town updates the quests. Main thread only.
#include <memory>
#include <string>

#include "verdane/bouquets/town.h"

namespace kolta::fw_game::logic {
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::verdane {

class LocationQuestsTown : public SimpleTown {
public:
    LocationQuestsTown(Game* game, std::string location);
    ~LocationQuestsTown() override;

    // u32 version 1, the location, then as one text the quest manager's and the task
    // manager's records (empty for a town without quests).
    void save(io::OStream& s) const override;
    // Version 0 holds the location alone: the managers start from the files.
    void load(io::IStream& s) override;

    fw::properties_quests::PropertiesQuestManager* quest_manager() override;
    fw::properties_tasks::PropertiesTasksManager* tasks_manager() override;

private:
    void make_managers();
    void on_quest_command(const fw_game::logic::BaseAction& action);

    bool made_ = false;
    // The managers' records read with the town, taken up when they are made.
    std::string saved_managers_;
    std::unique_ptr<fw::properties_quests::PropertiesQuestManager> quests_;
    std::unique_ptr<fw::properties_tasks::PropertiesTasksManager> tasks_;
    std::unique_ptr<fw_game::logic::ActionSubscriptions> commands_;
};

// Makes the game's towns LocationQuestsTowns.
void register_location_quests_town();

}  // namespace kolta::verdane
