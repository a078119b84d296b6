#pragma once
// The state of a PropertiesBaseQuest, shared by its two source files (loading and saving,
// running); nothing outside src/verdane/quests includes it.
#include <map>
#include <memory>
#include <string>

#include "properties/fw_property_holder.h"
#include "properties/value_selecters.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_quests_actions_dispatcher.h"

namespace kolta::fw::properties_quests {

struct PropertiesBaseQuest::Impl {
    std::string name;
    std::string manager_id;
    std::string base_path;
    std::string quest_group_id;
    bool enabled_at_start = false;
    bool enabled = false;
    bool own_title = false;
    QuestStatus status = quest_status_none;
    ActionList actions;
    ActionList select_actions;
    ActionList activate_actions;
    std::shared_ptr<PropertiesBaseQuestBuilder> builder;
    std::shared_ptr<PropertiesQuestsActionsDispatcher> dispatcher;
    std::shared_ptr<properties::PropertyValueSelecter> actions_selecter;
    std::shared_ptr<properties::PropertyValueSelecter> conditions_selecter;
    ActionsReader actions_reader;
    QuestCommandsReader quest_commands_reader;
    SubQuests sub_quests;
    fw_game::NamedProperties conditions;
    PropertiesBaseQuest* parent = nullptr;
    std::shared_ptr<FwPropertyHolder> own_holder;
    std::shared_ptr<FwPropertyHolder> conditions_holder;
    std::shared_ptr<FwPropertyHolder> actions_holder;
    std::shared_ptr<FwPropertyHolder> activate_actions_holder;
    std::shared_ptr<FwPropertyHolder> select_actions_holder;
    std::shared_ptr<FwPropertyHolder> sub_quests_holder;
    std::shared_ptr<FwPropertyHolder> debug_holder;
    bool debug_enabled_mirror = false;
    QuestStatus debug_status_mirror = quest_status_none;
    std::map<std::string, ConditionParameterNode> condition_parameters;
};

// Design mode is on while the value-selecter registry exists.
inline bool design_mode() { return properties::property_value_selecters() != nullptr; }

// Creates the key with the text when it is missing, then makes the text its value.
void overwrite_key(FwPropertyHolder& holder, const std::string& key, const std::string& text);
// Marks an existing key of the holder's node as not saved.
void set_key_transient(FwPropertyHolder& holder, const std::string& key);
// The "true; false" and status choices of the two debug keys, in design mode.
void register_debug_selecters(const std::string& path);

}  // namespace kolta::fw::properties_quests
