#pragma once
// The farm game's quests: the generic property quests bound to the running game and to
// the town of one location. A quest tests its conditions against the game, takes its
// header text from the location's quest texts and, once done, completes its sub-quests
// and hands the talker animations of the persons with nothing left to tell to the
// current resource group. Its actions leave through the farm's dispatcher, which adds the
// location and the delay and posts them on the game's action bus. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_quests_actions_dispatcher.h"
#include "verdane/quests/quest_towns.h"

namespace kolta::fw::properties_quests {
class PropertiesQuestManager;
}

namespace kolta::verdane {

class Game;

// Where the talker animations of the town's persons live.
inline constexpr const char* quest_talker_folder = "data/game/towns/quests/quest_a3d_talker";

class VDQuest : public fw::properties_quests::PropertiesBaseQuest {
public:
    VDQuest(Game* game, const std::string& location);
    ~VDQuest() override;

    const std::string& location() const { return location_; }
    Game* game() const { return game_; }

    // u32 1 and the location.
    void write_extra(io::OStream& s) const override;
    // Reads and drops a saved location: the one given at creation stays.
    void read_extra(io::IStream& s) override;
    void on_loaded() override;
    void on_quest_status_changed() override;
    bool check_conditions(const fw_game::NamedProperties& record, PropertiesBaseQuest& quest) override;
    // Only while the game's current town runs this quest's group.
    bool can_update() override;

private:
    Game* game_;
    std::string location_;
};

class VDQuestBuilder : public fw::properties_quests::PropertiesBaseQuestBuilder {
public:
    VDQuestBuilder(Game* game, const std::string& location) : game_(game), location_(location) {}
    void create(std::shared_ptr<fw::properties_quests::PropertiesBaseQuest>& quest) override;

private:
    Game* game_;
    std::string location_;
};

class VDQuestActionsDispatcher : public fw::properties_quests::PropertiesQuestsActionsDispatcher {
public:
    explicit VDQuestActionsDispatcher(Game* game) : game_(game) {}
    // Records whose conditions hold, posted as "custom_action" with the game's current
    // location when they name none; a non-zero "action_delay" waits in the game's list.
    void dispatch_actions(const fw::ActionList& actions) override;
    // Records the quest accepts, posted as "properties_quest_custom_action" with the
    // quest's location.
    void dispatch_quest_actions(const fw::ActionList& actions,
                                fw::properties_quests::PropertiesBaseQuest& quest) override;

private:
    Game* game_;
};

// The talker animations of a person: holder + ".a3d" and, lower-cased, every
// holder + "_*.a3d" of the folder (through the paks when they are mounted).
std::set<std::string> collect_talker_animations(const std::string& folder, const std::string& holder);
// Whether a quest of the map other than a done one is registered on the holder.
bool holder_has_unfinished_quest(fw::properties_quests::PropertiesQuestManager& manager, const QuestHolders& holders,
                                 const std::string& holder);
// Hands the talker files of the quest's persons that have nothing left to tell to
// record (by default the current resource group's registration).
void register_talker_animations(Game& game, fw::properties_quests::PropertiesBaseQuest& quest,
                                const std::string& location);
using TalkerRecorder = std::function<void(const std::string& file)>;
void set_talker_recorder(TalkerRecorder recorder);

}  // namespace kolta::verdane
