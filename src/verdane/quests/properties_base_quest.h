#pragma once
// The studio's generic quest, kept in the farm's quests folder with the rest of the quest
// code (namespace kolta::fw::properties_quests: it knows nothing of the farm). A quest is a
// node of the property system that names its group, its start flag, its own conditions,
// three action lists and its sub-quests; its town's quest manager advances it every frame.
// The game derives its quest class and supplies the builder, the dispatcher that runs the
// action lists and the game's condition test. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fw_game/named_properties.h"
#include "verdane/quests/action_list.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::properties {
class PropertyValueSelecter;
}

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::fw::properties_quests {

enum QuestStatus : std::int32_t {
    quest_status_none = 0,
    quest_status_active = 1,
    quest_status_done = 2,
    // Runs exactly like an active quest.
    quest_status_debug = 3,
};

// 1, 2 and 3 by their names; every other value is "quest_status_none".
std::string quest_status_to_string(QuestStatus status);
// The exact, case-sensitive names of 1, 2 and 3; any other text is none.
QuestStatus quest_status_from_string(const std::string& text);
// What the design-mode selecter of a status key offers.
inline constexpr const char* quest_status_choices =
    "quest_status_done; quest_status_debug; quest_status_none; quest_status_active";

// The studio's shared action-list types.
using fw::ActionList;
using fw::ActionsReader;
using ActionRecord = std::shared_ptr<fw_game::NamedProperties>;
// The same with the path of the quest that owns the list.
using QuestCommandsReader = std::function<void(const std::string& names, const std::string& list_path,
                                               const std::string& manager_id, ActionList& out,
                                               const std::string& quest_path)>;

class PropertiesBaseQuest;
class PropertiesQuestsActionsDispatcher;

class PropertiesBaseQuestBuilder {
public:
    // A new quest of the game's quest class, nothing loaded.
    virtual void create(std::shared_ptr<PropertiesBaseQuest>& quest) = 0;
    virtual ~PropertiesBaseQuestBuilder() = default;
};

// One entry of the condition-parameter cache: the values read so far at a parameter node,
// kept current by the updaters bound on the holder.
struct ConditionParameterNode {
    fw_game::NamedProperties record;
    std::shared_ptr<FwPropertyHolder> holder;
};

class PropertiesBaseQuest {
public:
    using SubQuests = std::map<std::string, std::shared_ptr<PropertiesBaseQuest>>;

    PropertiesBaseQuest();
    virtual ~PropertiesBaseQuest();
    PropertiesBaseQuest(const PropertiesBaseQuest&) = delete;
    PropertiesBaseQuest& operator=(const PropertiesBaseQuest&) = delete;

    virtual bool enabled() const;
    // The game class's data after the base record.
    virtual void write_extra(io::OStream& stream) const = 0;
    virtual void read_extra(io::IStream& stream) = 0;
    // After load's bindings, before the debug keys.
    virtual void on_loaded() {}
    virtual void on_activated() {}
    virtual void on_selected() {}
    // After every effective status change.
    virtual void on_quest_status_changed() {}
    // The game's condition kinds of a record; the quest-level kinds are tested before.
    virtual bool check_conditions(const fw_game::NamedProperties& record, PropertiesBaseQuest& quest);
    // False stops update altogether.
    virtual bool can_update() { return true; }

    // Binds the quest to its node {base path}/{name} of the manager and reads everything,
    // sub-quests included (depth first).
    void load(const std::string& name, const std::string& base_path, const std::string& manager_id);

    const std::string& name() const;
    const std::string& base_path() const;
    const std::string& manager_id() const;
    // The names from the top-level quest down, joined with "/".
    std::string path() const;
    PropertiesBaseQuest* parent() const;
    // The direct sub-quest of exactly that name, or null.
    PropertiesBaseQuest* sub_quest(const std::string& name) const;
    const SubQuests& sub_quests() const;

    const std::string& quest_group_id() const;
    bool enabled_at_start() const;
    bool own_title() const;
    // The quest's own node.
    const std::shared_ptr<FwPropertyHolder>& holder() const;

    // Both do nothing while "properties_quests_debug/@debug_dont_skip_dialog" is on and the
    // D key is not held.
    void set_enabled(bool enabled);
    QuestStatus status() const;
    void set_status(QuestStatus status);
    std::string status_text() const;
    void set_status_text(const std::string& text);

    void set_builder(std::shared_ptr<PropertiesBaseQuestBuilder> builder);
    void set_actions_dispatcher(std::shared_ptr<PropertiesQuestsActionsDispatcher> dispatcher);
    void set_actions_reader(ActionsReader reader);
    void set_quest_commands_reader(QuestCommandsReader reader);
    void set_actions_selecter(std::shared_ptr<properties::PropertyValueSelecter> selecter);
    void set_conditions_selecter(std::shared_ptr<properties::PropertyValueSelecter> selecter);
    const std::shared_ptr<PropertiesBaseQuestBuilder>& builder() const;

    const ActionList& actions() const;
    const ActionList& activate_actions() const;
    const ActionList& select_actions() const;
    // The quest's own conditions, in the form try_active reads.
    const fw_game::NamedProperties& conditions_record() const;

    // The generic actions, then the farm's quest commands, then the quest's own kinds
    // (which carry "quest_name").
    void read_action_list(const std::string& names, const std::string& list_path, const std::string& manager_id,
                          ActionList& out);
    // Reads the conditions and the three action lists again, here and in every sub-quest.
    void reload_properties();

    // u32 0, name, manager id, base path, u32 status, enabled byte, u32 sub-quest count, each
    // sub-quest's name and record in name order, then write_extra.
    void write(io::OStream& stream) const;
    // Loads the quest from its saved node and takes the saved status and flag. A saved
    // sub-quest the files no longer list is skipped; a damaged record fails the stream.
    void read(io::IStream& stream);
    // Steps over one saved quest record without loading anything; the game class's part is
    // read into a fresh, unloaded quest of the builder. Without a builder the stream fails.
    static void skip_record(io::IStream& stream, PropertiesBaseQuestBuilder* builder);

    // The per-frame step.
    void update();
    // Whether the record's conditions hold for this quest (quest is this quest).
    bool try_active(const fw_game::NamedProperties& record, PropertiesBaseQuest& quest);
    void activate();
    void select();

    ConditionParameterNode& condition_parameter_node(const std::string& path, const std::string& manager_id);
    const std::string& condition_parameter(ConditionParameterNode& node, const std::string& key,
                                           const std::string& fallback);

    // Tests: answers whether a key is held, in place of the application's widget manager;
    // an empty function restores it.
    static void set_key_down_query(std::function<bool(int key)> query);

private:
    struct Impl;

    void on_conditions_changed(const std::string& text);
    void on_sub_quests_changed(const std::string& text);
    void bind_lists();
    void bind_debug_keys();
    void update_debug_keys();
    void read_at(io::IStream& stream, int depth);
    void read_sub_quests(io::IStream& stream, int depth);
    bool quest_condition_fails(const std::string& kind, ConditionParameterNode& node);
    void give_parts_to(PropertiesBaseQuest& sub);

    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw::properties_quests
