#include "verdane/quests/location_quests_town.h"

#include <cstdint>
#include <sstream>
#include <utility>

#include "fw_game/logic/action_dispatcher.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "verdane/game/state/game.h"
#include "verdane/quests/game_actions_internal.h"
#include "verdane/quests/properties_quest_manager.h"
#include "verdane/quests/properties_tasks.h"
#include "verdane/quests/quest_commands.h"
#include "verdane/quests/quest_named_action.h"
#include "verdane/quests/read_actions.h"
#include "verdane/quests/vd_quest.h"
#include "verdane/quests/vd_task.h"

namespace kolta::verdane {

namespace {

std::string quests_database(const std::string& location) { return "quests_" + location; }
std::string quests_root(const std::string& location) { return "root/quests/" + location; }

fw::properties_quests::PropertiesBaseQuest& root_of(fw::properties_quests::PropertiesBaseQuest& quest) {
    fw::properties_quests::PropertiesBaseQuest* root = &quest;
    while (root->parent()) root = root->parent();
    return *root;
}

}  // namespace

LocationQuestsTown::LocationQuestsTown(Game* game, std::string location) : SimpleTown(game, std::move(location)) {}

LocationQuestsTown::~LocationQuestsTown() = default;

fw::properties_quests::PropertiesQuestManager* LocationQuestsTown::quest_manager() {
    make_managers();
    return quests_.get();
}

fw::properties_tasks::PropertiesTasksManager* LocationQuestsTown::tasks_manager() {
    make_managers();
    return tasks_.get();
}

void LocationQuestsTown::make_managers() {
    if (made_) return;
    // Set first: loading quests tests conditions, which ask this town for its managers.
    made_ = true;
    const std::string saved = std::move(saved_managers_);
    saved_managers_.clear();
    if (!game() || location().empty() || !fw::property_manager(quests_database(location()))) return;
    auto make = [this] {
        quests_ = std::make_unique<fw::properties_quests::PropertiesQuestManager>(
            std::make_shared<VDQuestBuilder>(game(), location()), utils::read_actions,
            std::make_shared<VDQuestActionsDispatcher>(game()), read_quest_commands);
        tasks_ = std::make_unique<fw::properties_tasks::PropertiesTasksManager>(
            utils::read_actions, std::make_shared<VDTaskBuilder>(game()),
            std::make_shared<VDTasksActionsDispatcher>(game()));
        quests_->connect(game()->action_dispatcher());
        commands_ = std::make_unique<fw_game::logic::ActionSubscriptions>(game()->action_dispatcher());
        commands_->subscribe(properties_quest_custom_action_type(),
                             [this](const fw_game::logic::BaseAction& action) { on_quest_command(action); });
    };
    make();
    if (!saved.empty()) {
        std::stringbuf buffer(saved, std::ios::in);
        io::IStream in(&buffer);
        quests_->read(in);
        tasks_->read(in);
        if (in.ok()) return;
        channels::error().stream() << "The saved quests of " << location()
                                   << " are damaged; they start again from the files\n";
        make();
    }
    quests_->load(quests_root(location()), quests_database(location()));
}

void LocationQuestsTown::on_quest_command(const fw_game::logic::BaseAction& action) {
    if (action.type != properties_quest_custom_action_type()) return;
    const auto& command = static_cast<const QuestNamedAction&>(action);
    const std::string* location = command.properties.find("location");
    if (!command.quest || !location || *location != this->location() || !tasks_) return;
    const std::string& kind = command.properties.name;
    const std::string* name = command.properties.find("name");
    const bool root = kind.starts_with("start_root_") || kind.starts_with("complete_root_") || kind == "set_root_quest_status";
    fw::properties_quests::PropertiesBaseQuest& quest = root ? root_of(*command.quest) : *command.quest;
    if (kind == "start_task" || kind == "start_root_task") {
        if (name && !name->empty()) detail::create_and_activate_task(*tasks_, quest, *name);
    } else if (kind == "complete_task" || kind == "complete_root_task") {
        if (name && !name->empty())
            if (auto* task = tasks_->task_by_path(quest.path() + "/" + *name)) task->complete();
    } else if (kind == "start_dialog" || kind == "start_root_dialog") {
        if (name && !name->empty() && quest.holder())
            start_dialog(quest.holder()->path() + "/dialogs/" + *name, quest.path(), std::string());
    } else if (kind == "do_select") {
        quest.select();
    } else if (kind == "set_root_quest_status") {
        const std::string* status = command.properties.find("quest_status");
        if (status && !status->empty()) quest.set_status_text(*status);
    }
}

void LocationQuestsTown::save(io::OStream& s) const {
    s << std::uint32_t(1);
    io::write_string(s, location());
    if (!quests_) {
        // Managers never asked for keep what was loaded.
        io::write_string(s, saved_managers_);
        return;
    }
    std::stringbuf buffer(std::ios::out);
    {
        io::OStream out(&buffer);
        quests_->write(out);
        tasks_->write(out);
    }
    io::write_string(s, buffer.str());
}

void LocationQuestsTown::load(io::IStream& s) {
    std::uint32_t version = 0;
    std::string location;
    std::string managers;
    s >> version;
    io::read_string(s, location);
    if (version >= 1) io::read_string(s, managers);
    if (!s.ok()) return;
    set_location(std::move(location));
    commands_.reset();
    quests_.reset();
    tasks_.reset();
    made_ = false;
    saved_managers_ = std::move(managers);
}

void register_location_quests_town() {
    Game::set_town_factory(
        [](Game* game, const std::string& location) { return std::make_shared<LocationQuestsTown>(game, location); });
}

}  // namespace kolta::verdane
