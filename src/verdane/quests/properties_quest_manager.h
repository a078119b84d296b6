#pragma once
// The top-level quests of one town (namespace kolta::fw::properties_quests, the studio's
// generic quests): created from the "quests" list of {root}/quests, updated by group every
// frame, found by name and by path, told of the quest kinds posted on the game's action
// bus, re-read on the designer's "ReRead Quests", saved and read with the game. Quests are
// never removed while the manager lives, so the pointers it hands out stay valid as long as
// it does. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "verdane/quests/properties_base_quest.h"

namespace kolta::fw_game::logic {
class ActionDispatcher;
class ActionSubscriptions;
struct BaseAction;
}  // namespace kolta::fw_game::logic

namespace kolta::fw::properties_quests {

class PropertiesQuestManager {
public:
    using Quests = std::map<std::string, std::shared_ptr<PropertiesBaseQuest>>;

    // In design mode registers "ReRead Quests" with the property window.
    PropertiesQuestManager(std::shared_ptr<PropertiesBaseQuestBuilder> builder, ActionsReader actions_reader,
                           std::shared_ptr<PropertiesQuestsActionsDispatcher> actions_dispatcher,
                           QuestCommandsReader quest_commands_reader);
    virtual ~PropertiesQuestManager();
    PropertiesQuestManager(const PropertiesQuestManager&) = delete;
    PropertiesQuestManager& operator=(const PropertiesQuestManager&) = delete;

    // Binds the manager to {root}/quests in the database of the id; the quests listed there
    // are created and loaded at once, and later whenever the list grows.
    void load(const std::string& root, const std::string& manager_id);
    // Subscribes on_quest_action for "properties_quest_custom_action", replacing an earlier
    // connection. The dispatcher must outlive the manager or the next connect.
    void connect(fw_game::logic::ActionDispatcher& dispatcher);

    // Updates the quests of the current group, in name order.
    void update();
    const std::string& quest_group_id() const;
    // Quests of the new group run from the next update on.
    void set_quest_group_id(const std::string& id);

    const std::string& root() const;
    const std::string& manager_id() const;
    const Quests& quests() const;
    // The top-level quest of exactly that name, or null.
    PropertiesBaseQuest* quest(const std::string& name) const;
    // "q1/talk" (a leading "/" allowed) down the tree, or null; found paths are cached under
    // the text given.
    PropertiesBaseQuest* quest_by_path(const std::string& path);
    // Applies the quest's own kinds of a "properties_quest_custom_action" (a QuestNamedAction).
    void on_quest_action(const fw_game::logic::BaseAction& action);
    void reload_properties();

    // u32 0, root, manager id, u32 quest count, each quest's name and record in name order,
    // the quest group id.
    void write(io::OStream& stream) const;
    // Loads from the saved root and database, then takes each saved quest's state; a saved
    // quest the files no longer list is skipped. A damaged record fails the stream.
    void read(io::IStream& stream);
    // The rest of the record once its version, root and database id were read.
    void read_body(io::IStream& stream, const std::string& root, const std::string& manager_id);

    // The design-mode command of the property window.
    void property_wnd_commands(const std::string& path, std::vector<std::string>& commands) const;
    void on_property_wnd_command(const std::string& command, const std::string& path);

private:
    struct Impl;

    void on_quests_changed(const std::string& text);
    void give_parts_to(PropertiesBaseQuest& quest) const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw::properties_quests
