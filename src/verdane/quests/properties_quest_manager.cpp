#include "verdane/quests/properties_quest_manager.h"

#include "fw_game/logic/action_dispatcher.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"
#include "properties/value_selecters.h"
#include "properties/value_updater.h"
#include "verdane/quests/properties_quests_actions_dispatcher.h"
#include "verdane/quests/quest_named_action.h"

namespace kolta::fw::properties_quests {

namespace {

constexpr const char* reread_command = "ReRead Quests";
// A saved quest takes at least its name's count and the fixed fields of its record.
constexpr std::uint64_t min_quest_bytes = 4 + 4 + 3 * 4 + 4 + 1 + 4;

bool design_mode() { return properties::property_value_selecters() != nullptr; }

}  // namespace

struct PropertiesQuestManager::Impl {
    Quests quests;
    std::shared_ptr<FwPropertyHolder> quests_holder;
    std::shared_ptr<PropertiesBaseQuestBuilder> builder;
    std::shared_ptr<PropertiesQuestsActionsDispatcher> actions_dispatcher;
    ActionsReader actions_reader;
    QuestCommandsReader quest_commands_reader;
    std::shared_ptr<fw_game::logic::ActionSubscriptions> subscriptions;
    std::string root;
    std::string manager_id;
    std::string quest_group_id;
    std::map<std::string, PropertiesBaseQuest*> path_cache;
    int command_registration = 0;
};

PropertiesQuestManager::PropertiesQuestManager(std::shared_ptr<PropertiesBaseQuestBuilder> builder,
                                               ActionsReader actions_reader,
                                               std::shared_ptr<PropertiesQuestsActionsDispatcher> actions_dispatcher,
                                               QuestCommandsReader quest_commands_reader)
    : impl_(std::make_unique<Impl>()) {
    impl_->builder = std::move(builder);
    impl_->actions_reader = std::move(actions_reader);
    impl_->actions_dispatcher = std::move(actions_dispatcher);
    impl_->quest_commands_reader = std::move(quest_commands_reader);
    if (design_mode()) {
        impl_->command_registration = property_wnd().register_commands(
            [this](const std::string& path, std::vector<std::string>& commands) { property_wnd_commands(path, commands); },
            [this](const std::string& command, const std::string& path) { on_property_wnd_command(command, path); });
    }
}

PropertiesQuestManager::~PropertiesQuestManager() {
    if (impl_->command_registration) property_wnd().unregister_commands(impl_->command_registration);
    // The subscriptions go before the quests they reach.
    impl_->subscriptions.reset();
}

void PropertiesQuestManager::load(const std::string& root, const std::string& manager_id) {
    impl_->root = root;
    impl_->manager_id = manager_id;
    impl_->quests_holder = std::make_shared<FwPropertyHolder>(root + "/quests", manager_id);
    impl_->quests_holder->value("quests", "", properties::make_property_value_updater<const std::string&>(
                                                  [this](const std::string& text) { on_quests_changed(text); }));
}

void PropertiesQuestManager::give_parts_to(PropertiesBaseQuest& quest) const {
    quest.set_quest_commands_reader(impl_->quest_commands_reader);
    quest.set_actions_reader(impl_->actions_reader);
    quest.set_actions_dispatcher(impl_->actions_dispatcher);
    quest.set_builder(impl_->builder);
}

void PropertiesQuestManager::on_quests_changed(const std::string& text) {
    const std::vector<std::string> names = split_semicolon_list(text);
    if (names.empty()) return;
    if (impl_->builder) {
        for (const std::string& name : names) {
            if (impl_->quests.count(name)) continue;
            std::shared_ptr<PropertiesBaseQuest> quest;
            impl_->builder->create(quest);
            if (!quest) continue;
            impl_->quests[name] = quest;
            give_parts_to(*quest);
            quest->load(name, impl_->quests_holder->path(), impl_->manager_id);
        }
    }
    impl_->path_cache.clear();
}

void PropertiesQuestManager::connect(fw_game::logic::ActionDispatcher& dispatcher) {
    auto subscriptions = std::make_shared<fw_game::logic::ActionSubscriptions>(dispatcher);
    subscriptions->subscribe(verdane::properties_quest_custom_action_type(),
                             [this](const fw_game::logic::BaseAction& action) { on_quest_action(action); });
    impl_->subscriptions = std::move(subscriptions);
}

void PropertiesQuestManager::update() {
    ProfileBlock block("PropertiesQuestManager::update");
    for (const auto& [name, quest] : impl_->quests)
        if (quest->quest_group_id() == impl_->quest_group_id) quest->update();
}

const std::string& PropertiesQuestManager::quest_group_id() const { return impl_->quest_group_id; }
void PropertiesQuestManager::set_quest_group_id(const std::string& id) { impl_->quest_group_id = id; }
const std::string& PropertiesQuestManager::root() const { return impl_->root; }
const std::string& PropertiesQuestManager::manager_id() const { return impl_->manager_id; }
const PropertiesQuestManager::Quests& PropertiesQuestManager::quests() const { return impl_->quests; }

PropertiesBaseQuest* PropertiesQuestManager::quest(const std::string& name) const {
    const auto it = impl_->quests.find(name);
    return it == impl_->quests.end() ? nullptr : it->second.get();
}

PropertiesBaseQuest* PropertiesQuestManager::quest_by_path(const std::string& path) {
    ProfileBlock block("PropertiesQuestManager::quest_by_path");
    if (const auto cached = impl_->path_cache.find(path); cached != impl_->path_cache.end()) return cached->second;
    std::string rest = path;
    if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    const auto next_segment = [&rest] {
        const std::size_t slash = rest.find('/');
        std::string segment = rest.substr(0, slash);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
        return segment;
    };
    PropertiesBaseQuest* found = quest(next_segment());
    if (!found) return nullptr;
    while (!rest.empty()) {
        found = found->sub_quest(next_segment());
        if (!found) return nullptr;
    }
    impl_->path_cache[path] = found;
    return found;
}

void PropertiesQuestManager::on_quest_action(const fw_game::logic::BaseAction& action) {
    if (action.type != verdane::properties_quest_custom_action_type()) return;
    const auto& quest_action = static_cast<const verdane::QuestNamedAction&>(action);
    PropertiesBaseQuest* quest = quest_action.quest;
    if (!quest) return;
    const fw_game::NamedProperties& record = quest_action.properties;
    const std::string& kind = record.name;
    const std::string* name = record.find("name");
    const std::string* status = record.find("quest_status");
    PropertiesBaseQuest* parent = quest->parent();

    if (kind == "enable_sub_quest" || kind == "disable_sub_quest") {
        if (name)
            if (PropertiesBaseQuest* sub = quest->sub_quest(*name)) sub->set_enabled(kind == "enable_sub_quest");
    } else if (kind == "enable_this_quest" || kind == "disable_this_quest") {
        quest->set_enabled(kind == "enable_this_quest");
    } else if (kind == "enable_quest" || kind == "disable_quest") {
        if (name && parent)
            if (PropertiesBaseQuest* sibling = parent->sub_quest(*name)) sibling->set_enabled(kind == "enable_quest");
    } else if (kind == "set_sub_quest_status") {
        if (name && status)
            if (PropertiesBaseQuest* sub = quest->sub_quest(*name)) sub->set_status(quest_status_from_string(*status));
    } else if (kind == "set_this_quest_status") {
        if (status) quest->set_status(quest_status_from_string(*status));
    } else if (kind == "set_quest_status") {
        if (name && status && parent)
            if (PropertiesBaseQuest* sibling = parent->sub_quest(*name))
                sibling->set_status(quest_status_from_string(*status));
    }
}

void PropertiesQuestManager::reload_properties() {
    for (const auto& [name, quest] : impl_->quests) quest->reload_properties();
}

void PropertiesQuestManager::property_wnd_commands(const std::string& path, std::vector<std::string>& commands) const {
    if (path.find(impl_->root) != std::string::npos) commands.push_back(reread_command);
}

void PropertiesQuestManager::on_property_wnd_command(const std::string& command, const std::string& path) {
    if (command == reread_command && path.find(impl_->root) != std::string::npos) reload_properties();
}

void PropertiesQuestManager::write(io::OStream& s) const {
    s << std::uint32_t(0);
    io::write_string(s, impl_->root);
    io::write_string(s, impl_->manager_id);
    s << static_cast<std::uint32_t>(impl_->quests.size());
    for (const auto& [name, quest] : impl_->quests) {
        io::write_string(s, name);
        quest->write(s);
    }
    io::write_string(s, impl_->quest_group_id);
}

void PropertiesQuestManager::read(io::IStream& s) {
    std::uint32_t version = 0;
    std::string root;
    std::string manager_id;
    s >> version;
    io::read_string(s, root);
    io::read_string(s, manager_id);
    if (!s.ok()) return;
    read_body(s, root, manager_id);
}

void PropertiesQuestManager::read_body(io::IStream& s, const std::string& root, const std::string& manager_id) {
    // A damaged record may name a database the game never registered.
    if (!property_manager(manager_id)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    load(root, manager_id);
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, min_quest_bytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (!s.ok()) return;
        if (PropertiesBaseQuest* found = quest(name)) {
            give_parts_to(*found);
            found->read(s);
        } else {
            // Loading a quest the files no longer list would write its node back into them.
            PropertiesBaseQuest::skip_record(s, impl_->builder.get());
        }
    }
    if (!s.ok()) return;
    std::string group;
    io::read_string(s, group);
    if (s.ok()) impl_->quest_group_id = group;
}

}  // namespace kolta::fw::properties_quests
