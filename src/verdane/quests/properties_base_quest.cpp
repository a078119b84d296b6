#include "verdane/quests/properties_base_quest.h"

#include <algorithm>
#include <array>

#include "fw_game/game_helpers.h"
#include "kolta/config/config_keys.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/string_helpers.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"
#include "verdane/quests/properties_base_quest_internal.h"

namespace kolta::fw::properties_quests {

namespace {

// The quest kinds a quest reads itself, with the keys copied into their records.
struct QuestKind {
    const char* kind;
    std::array<const char*, 2> keys;
};
constexpr std::array<QuestKind, 9> quest_kinds{{
    {"enable_sub_quest", {"name", nullptr}},
    {"disable_sub_quest", {"name", nullptr}},
    {"enable_quest", {"name", nullptr}},
    {"disable_quest", {"name", nullptr}},
    {"set_sub_quest_status", {"name", "quest_status"}},
    {"set_quest_status", {"name", "quest_status"}},
    {"set_this_quest_status", {"quest_status", nullptr}},
    {"enable_this_quest", {nullptr, nullptr}},
    {"disable_this_quest", {nullptr, nullptr}},
}};

const QuestKind* find_quest_kind(const std::string& kind) {
    for (const QuestKind& entry : quest_kinds)
        if (kind == entry.kind) return &entry;
    return nullptr;
}

// The least bytes of a saved quest: version, three empty strings, status, enabled byte and
// the sub-quest count; a listed sub-quest adds its name's count.
constexpr std::uint64_t min_record_bytes = 4 + 3 * 4 + 4 + 1 + 4;
constexpr std::uint64_t min_sub_quest_bytes = 4 + min_record_bytes;
// Saved sub-quests nested deeper than this are damage: reading or skipping them must not
// exhaust the call stack.
constexpr int max_record_depth = 64;

bool debug_quests() { return settings::config_keys().properties_quests_debug_debug_quests.get(); }

void skip_record_at(io::IStream& s, PropertiesBaseQuestBuilder* builder, int depth) {
    if (depth > max_record_depth) {
        s.set_state(io::Stream::failbit);
        return;
    }
    std::uint32_t version = 0;
    std::uint32_t status = 0;
    std::uint8_t enabled = 0;
    std::string text;
    s >> version;
    for (int i = 0; i < 3; ++i) io::read_string(s, text);
    s >> status;
    io::read_byte(s, enabled);
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, min_sub_quest_bytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        io::read_string(s, text);
        skip_record_at(s, builder, depth + 1);
    }
    if (!s.ok()) return;
    // Only the game's quest class knows the length of its own part.
    std::shared_ptr<PropertiesBaseQuest> scratch;
    if (builder) builder->create(scratch);
    if (!scratch) {
        s.set_state(io::Stream::failbit);
        return;
    }
    scratch->read_extra(s);
}

}  // namespace

std::string quest_status_to_string(QuestStatus status) {
    switch (status) {
        case quest_status_active:
            return "quest_status_active";
        case quest_status_done:
            return "quest_status_done";
        case quest_status_debug:
            return "quest_status_debug";
        default:
            return "quest_status_none";
    }
}

QuestStatus quest_status_from_string(const std::string& text) {
    if (text == "quest_status_active") return quest_status_active;
    if (text == "quest_status_done") return quest_status_done;
    if (text == "quest_status_debug") return quest_status_debug;
    return quest_status_none;
}

void overwrite_key(FwPropertyHolder& holder, const std::string& key, const std::string& text) {
    holder.value(key, text);
    if (holder.properties())
        if (properties::Property* property = holder.properties()->property(key)) property->set_value(text);
}

void set_key_transient(FwPropertyHolder& holder, const std::string& key) {
    if (holder.properties())
        if (properties::Property* property = holder.properties()->property(key)) property->set_transient(true);
}

void register_debug_selecters(const std::string& path) {
    if (!design_mode()) return;
    properties::register_choice_list(path, "debug_quest_status", quest_status_choices);
    properties::register_choice_list(path, "debug_enabled", "true; false");
}

PropertiesBaseQuest::PropertiesBaseQuest() : impl_(std::make_unique<Impl>()) {}

PropertiesBaseQuest::~PropertiesBaseQuest() = default;

bool PropertiesBaseQuest::enabled() const { return impl_->enabled; }

bool PropertiesBaseQuest::check_conditions(const fw_game::NamedProperties&, PropertiesBaseQuest&) { return true; }

void PropertiesBaseQuest::load(const std::string& name, const std::string& base_path, const std::string& manager_id) {
    Impl& m = *impl_;
    m.base_path = base_path;
    m.manager_id = manager_id;
    m.own_holder = std::make_shared<FwPropertyHolder>(base_path + "/" + name, manager_id);
    m.name = name;

    m.own_holder->value("quest_group_id", "", properties::make_value_updater(&m.quest_group_id));
    m.own_holder->value("enabled_at_start", "false", properties::make_value_updater(&m.enabled_at_start));
    m.own_holder->value("own_title", "false", properties::make_value_updater(&m.own_title));
    if (m.enabled_at_start) m.enabled = true;

    bind_lists();

    m.sub_quests_holder = std::make_shared<FwPropertyHolder>(m.own_holder->path() + "/sub_quests", manager_id);
    m.sub_quests_holder->value("sub_quests", "", properties::make_property_value_updater<const std::string&>(
                                                     [this](const std::string& text) { on_sub_quests_changed(text); }));

    on_loaded();
    if (debug_quests()) bind_debug_keys();
}

void PropertiesBaseQuest::bind_lists() {
    Impl& m = *impl_;
    const std::string node = m.own_holder ? m.own_holder->path() : m.base_path + "/" + m.name;
    m.conditions_holder = std::make_shared<FwPropertyHolder>(node + "/conditions", m.manager_id);
    if (design_mode() && m.conditions_selecter)
        properties::property_value_selecters()->set(m.conditions_holder->path(), "conditions", m.conditions_selecter);
    m.conditions_holder->value("conditions", "", properties::make_property_value_updater<const std::string&>(
                                                     [this](const std::string& text) { on_conditions_changed(text); }));

    struct List {
        std::shared_ptr<FwPropertyHolder>& holder;
        ActionList& records;
        const char* node;
    };
    for (List list : {List{m.actions_holder, m.actions, "/actions"},
                      List{m.activate_actions_holder, m.activate_actions, "/activate_actions"},
                      List{m.select_actions_holder, m.select_actions, "/select_actions"}}) {
        list.holder = std::make_shared<FwPropertyHolder>(node + list.node, m.manager_id);
        FwPropertyHolder* holder = list.holder.get();
        ActionList* records = &list.records;
        list.holder->value("actions", "",
                           properties::make_property_value_updater<const std::string&>(
                               [this, holder, records](const std::string& text) {
                                   records->clear();
                                   read_action_list(text, holder->path(), holder->manager_id(), *records);
                               }));
    }
}

void PropertiesBaseQuest::bind_debug_keys() {
    Impl& m = *impl_;
    m.debug_holder = std::make_shared<FwPropertyHolder>(m.own_holder->path(), m.manager_id);
    FwPropertyHolder& debug = *m.debug_holder;
    register_debug_selecters(debug.path());

    const std::string enabled_text = m.enabled ? "true" : "false";
    overwrite_key(debug, "debug_enabled", enabled_text);
    debug.value("debug_enabled", enabled_text,
                properties::make_property_value_updater<bool>([this](bool flag) { set_enabled(flag); }));
    set_key_transient(debug, "debug_enabled");
    m.debug_enabled_mirror = m.enabled;

    const std::string status = status_text();
    overwrite_key(debug, "debug_quest_status", status);
    debug.value("debug_quest_status", status, properties::make_property_value_updater<const std::string&>(
                                                  [this](const std::string& text) { set_status_text(text); }));
    set_key_transient(debug, "debug_quest_status");
    m.debug_status_mirror = m.status;

    debug.value("debug_quest_path", path());
    set_key_transient(debug, "debug_quest_path");
}

const std::string& PropertiesBaseQuest::name() const { return impl_->name; }
const std::string& PropertiesBaseQuest::base_path() const { return impl_->base_path; }
const std::string& PropertiesBaseQuest::manager_id() const { return impl_->manager_id; }

std::string PropertiesBaseQuest::path() const {
    std::string out = impl_->name;
    for (const PropertiesBaseQuest* up = impl_->parent; up; up = up->impl_->parent) out = up->impl_->name + "/" + out;
    return out;
}

PropertiesBaseQuest* PropertiesBaseQuest::parent() const { return impl_->parent; }

PropertiesBaseQuest* PropertiesBaseQuest::sub_quest(const std::string& name) const {
    const auto it = impl_->sub_quests.find(name);
    return it == impl_->sub_quests.end() ? nullptr : it->second.get();
}

const PropertiesBaseQuest::SubQuests& PropertiesBaseQuest::sub_quests() const { return impl_->sub_quests; }
const std::string& PropertiesBaseQuest::quest_group_id() const { return impl_->quest_group_id; }
bool PropertiesBaseQuest::enabled_at_start() const { return impl_->enabled_at_start; }
bool PropertiesBaseQuest::own_title() const { return impl_->own_title; }
const std::shared_ptr<FwPropertyHolder>& PropertiesBaseQuest::holder() const { return impl_->own_holder; }
QuestStatus PropertiesBaseQuest::status() const { return impl_->status; }
std::string PropertiesBaseQuest::status_text() const { return quest_status_to_string(impl_->status); }
void PropertiesBaseQuest::set_status_text(const std::string& text) { set_status(quest_status_from_string(text)); }

void PropertiesBaseQuest::set_builder(std::shared_ptr<PropertiesBaseQuestBuilder> builder) {
    impl_->builder = std::move(builder);
}
void PropertiesBaseQuest::set_actions_dispatcher(std::shared_ptr<PropertiesQuestsActionsDispatcher> dispatcher) {
    impl_->dispatcher = std::move(dispatcher);
}
void PropertiesBaseQuest::set_actions_reader(ActionsReader reader) { impl_->actions_reader = std::move(reader); }
void PropertiesBaseQuest::set_quest_commands_reader(QuestCommandsReader reader) {
    impl_->quest_commands_reader = std::move(reader);
}
void PropertiesBaseQuest::set_actions_selecter(std::shared_ptr<properties::PropertyValueSelecter> selecter) {
    impl_->actions_selecter = std::move(selecter);
}
void PropertiesBaseQuest::set_conditions_selecter(std::shared_ptr<properties::PropertyValueSelecter> selecter) {
    impl_->conditions_selecter = std::move(selecter);
}
const std::shared_ptr<PropertiesBaseQuestBuilder>& PropertiesBaseQuest::builder() const { return impl_->builder; }

const ActionList& PropertiesBaseQuest::actions() const { return impl_->actions; }
const ActionList& PropertiesBaseQuest::activate_actions() const { return impl_->activate_actions; }
const ActionList& PropertiesBaseQuest::select_actions() const { return impl_->select_actions; }
const fw_game::NamedProperties& PropertiesBaseQuest::conditions_record() const { return impl_->conditions; }

void PropertiesBaseQuest::read_action_list(const std::string& names, const std::string& list_path,
                                           const std::string& manager_id, ActionList& out) {
    Impl& m = *impl_;
    if (m.actions_reader) m.actions_reader(names, list_path, manager_id, out);
    const std::string quest_path = path();
    if (m.quest_commands_reader) m.quest_commands_reader(names, list_path, manager_id, out, quest_path);
    if (design_mode() && m.actions_selecter)
        properties::property_value_selecters()->set(list_path, "actions", m.actions_selecter);

    for (const std::string& name : split_semicolon_list(names)) {
        // An empty id (two ";" in a row) names no node, as with the game's reader.
        if (name.empty()) continue;
        const std::string node = list_path + "/" + name;
        FwPropertyHolder action(node, manager_id);
        std::string kind = name;
        fw_game::remove_number_suffix(kind);
        auto record = std::make_shared<fw_game::NamedProperties>(kind);
        const QuestKind* quest_kind = find_quest_kind(kind);
        if (quest_kind) {
            for (const char* key : quest_kind->keys) {
                if (!key) continue;
                if (design_mode() && std::string(key) == "quest_status")
                    properties::register_choice_list(node, key, quest_status_choices);
                record->parameters[key] = action.value(key, "");
            }
        }
        FwPropertyHolder conditions(node + "/conditions", manager_id);
        if (design_mode() && m.conditions_selecter)
            properties::property_value_selecters()->set(conditions.path(), "conditions", m.conditions_selecter);
        record->parameters["conditions"] = conditions.value("conditions", "");
        record->parameters["conditions_prop_base"] = conditions.path();
        record->parameters["prop_base"] = node;
        record->parameters["property_manager_id"] = manager_id;
        record->parameters["quest_name"] = quest_path;
        if (quest_kind) out.push_back(std::move(record));
    }
}

void PropertiesBaseQuest::on_conditions_changed(const std::string& text) {
    Impl& m = *impl_;
    m.conditions = fw_game::NamedProperties();
    m.conditions.parameters["conditions"] = text;
    m.conditions.parameters["conditions_prop_base"] = m.conditions_holder->path();
    m.conditions.parameters["prop_base"] = m.own_holder ? m.own_holder->path() : std::string();
    m.conditions.parameters["property_manager_id"] = m.manager_id;
    // Creates the parameter properties of the quest's own conditions.
    (void)try_active(m.conditions, *this);
}

void PropertiesBaseQuest::give_parts_to(PropertiesBaseQuest& sub) {
    sub.set_quest_commands_reader(impl_->quest_commands_reader);
    sub.set_actions_reader(impl_->actions_reader);
    sub.set_actions_dispatcher(impl_->dispatcher);
    sub.set_builder(impl_->builder);
}

void PropertiesBaseQuest::on_sub_quests_changed(const std::string& text) {
    Impl& m = *impl_;
    if (!m.builder) return;
    for (const std::string& name : split_semicolon_list(text)) {
        if (m.sub_quests.count(name)) continue;
        std::shared_ptr<PropertiesBaseQuest> sub;
        m.builder->create(sub);
        if (!sub) continue;
        m.sub_quests[name] = sub;
        give_parts_to(*sub);
        sub->impl_->parent = this;
        sub->load(name, m.sub_quests_holder->path(), m.manager_id);
    }
}

void PropertiesBaseQuest::reload_properties() {
    if (impl_->own_holder) bind_lists();
    for (const auto& [name, sub] : impl_->sub_quests) sub->reload_properties();
}

void PropertiesBaseQuest::write(io::OStream& s) const {
    const Impl& m = *impl_;
    s << std::uint32_t(0);
    io::write_string(s, m.name);
    io::write_string(s, m.manager_id);
    io::write_string(s, m.base_path);
    s << static_cast<std::uint32_t>(m.status);
    io::write_byte(s, m.enabled);
    s << static_cast<std::uint32_t>(m.sub_quests.size());
    for (const auto& [name, sub] : m.sub_quests) {
        io::write_string(s, name);
        sub->write(s);
    }
    write_extra(s);
}

void PropertiesBaseQuest::read(io::IStream& s) { read_at(s, 0); }

void PropertiesBaseQuest::read_at(io::IStream& s, int depth) {
    if (depth > max_record_depth) {
        s.set_state(io::Stream::failbit);
        return;
    }
    std::uint32_t version = 0;
    std::string name;
    std::string manager_id;
    std::string base_path;
    s >> version;
    io::read_string(s, name);
    io::read_string(s, manager_id);
    io::read_string(s, base_path);
    if (!s.ok()) return;
    // A damaged record may name a database the game never registered.
    if (!property_manager(manager_id)) {
        s.set_state(io::Stream::failbit);
        return;
    }
    load(name, base_path, manager_id);
    std::uint32_t status = 0;
    bool enabled = false;
    s >> status;
    io::read_byte(s, enabled);
    if (!s.ok()) return;
    impl_->status = static_cast<QuestStatus>(status);
    impl_->enabled = enabled;
    read_sub_quests(s, depth);
    if (s.ok()) read_extra(s);
}

void PropertiesBaseQuest::read_sub_quests(io::IStream& s, int depth) {
    std::uint32_t count = 0;
    if (!io::read_plain_count(s, count, min_sub_quest_bytes)) return;
    for (std::uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string name;
        io::read_string(s, name);
        if (!s.ok()) return;
        if (PropertiesBaseQuest* sub = sub_quest(name)) {
            give_parts_to(*sub);
            sub->impl_->parent = this;
            sub->read_at(s, depth + 1);
        } else {
            // Loading a quest the files no longer list would write its node back into them.
            skip_record(s, impl_->builder.get());
        }
    }
}

void PropertiesBaseQuest::skip_record(io::IStream& s, PropertiesBaseQuestBuilder* builder) {
    skip_record_at(s, builder, 0);
}

}  // namespace kolta::fw::properties_quests
