// How a PropertiesBaseQuest runs: its per-frame update, activation and selection, the
// quest-level conditions with their live parameter cache, the two state setters and the
// design-mode mirror of its state.
#include <cstring>

#include "framework/fw_app_base.h"
#include "framework/widgets/widget_manager.h"
#include "fw_game/game_helpers.h"
#include "kolta/config/config_keys.h"
#include "kolta/profiler.h"
#include "kolta/string_helpers.h"
#include "properties/property_wnd.h"
#include "properties/property_wnd_style.h"
#include "properties/value_updater.h"
#include "verdane/quests/properties_base_quest.h"
#include "verdane/quests/properties_base_quest_internal.h"

namespace kolta::fw::properties_quests {

namespace {

constexpr int key_d = 0x44;

std::function<bool(int)>& key_down_query() {
    static std::function<bool(int)> query;
    return query;
}

bool key_down(int key) {
    if (key_down_query()) return key_down_query()(key);
    Fw::FwAppBase* app = Fw::GetApp();
    Fw::WidgetManager* widgets = app ? app->GetWidgetManager() : nullptr;
    return widgets && widgets->IsKeyDown(key);
}

// While dialogs are being walked through in debugging, the quest's state changes only with
// the D key held, so that the designer decides when the story moves on.
bool state_change_allowed() {
    if (!settings::config_keys().properties_quests_debug_debug_dont_skip_dialog.get()) return true;
    return key_down(key_d);
}

enum class QuestCondition {
    this_quest_enabled,
    this_quest_disabled,
    sub_quest_enabled,
    sub_quest_disabled,
    quest_enabled,
    quest_disabled,
    this_quest_status,
    this_quest_status_not,
    sub_quest_status,
    sub_quest_status_not,
    other,
};

QuestCondition quest_condition(const std::string& kind) {
    static const std::pair<const char*, QuestCondition> kinds[] = {
        {"this_quest_enabled", QuestCondition::this_quest_enabled},
        {"this_quest_disabled", QuestCondition::this_quest_disabled},
        {"sub_quest_enabled", QuestCondition::sub_quest_enabled},
        {"sub_quest_disabled", QuestCondition::sub_quest_disabled},
        {"quest_enabled", QuestCondition::quest_enabled},
        {"quest_disabled", QuestCondition::quest_disabled},
        {"this_quest_status", QuestCondition::this_quest_status},
        {"this_quest_status_not", QuestCondition::this_quest_status_not},
        {"sub_quest_status", QuestCondition::sub_quest_status},
        {"sub_quest_status_not", QuestCondition::sub_quest_status_not},
    };
    for (const auto& [name, condition] : kinds)
        if (kind == name) return condition;
    return QuestCondition::other;
}

}  // namespace

void PropertiesBaseQuest::set_key_down_query(std::function<bool(int key)> query) {
    key_down_query() = std::move(query);
}

void PropertiesBaseQuest::update() {
    ProfileBlock block("PropertiesBaseQuest::update()");
    if (!can_update()) return;
    Impl& m = *impl_;
    if (enabled()) {
        bool runs = false;
        switch (m.status) {
            case quest_status_none:
                runs = try_active(m.conditions, *this);
                break;
            case quest_status_active:
            case quest_status_debug:
                runs = true;
                break;
            default:
                break;
        }
        if (runs) {
            if (m.status == quest_status_none) {
                set_status(quest_status_active);
                activate();
            }
            if (m.dispatcher && !m.actions.empty()) m.dispatcher->dispatch(m.actions, *this);
            for (const auto& [name, sub] : m.sub_quests) sub->update();
        }
    }
    if (m.debug_holder) update_debug_keys();
}

void PropertiesBaseQuest::update_debug_keys() {
    Impl& m = *impl_;
    const std::string path = m.debug_holder->path();
    bool changed = false;
    if (m.status != m.debug_status_mirror) {
        m.debug_status_mirror = m.status;
        // A new holder drops the updaters of the old one before the key is written.
        m.debug_holder = std::make_shared<FwPropertyHolder>(path, m.manager_id);
        overwrite_key(*m.debug_holder, "debug_quest_status", status_text());
        register_debug_selecters(path);
        changed = true;
    }
    if (enabled() != m.debug_enabled_mirror) {
        m.debug_enabled_mirror = enabled();
        m.debug_holder = std::make_shared<FwPropertyHolder>(path, m.manager_id);
        overwrite_key(*m.debug_holder, "debug_enabled", m.debug_enabled_mirror ? "true" : "false");
        register_debug_selecters(path);
        changed = true;
    }
    if (!changed) return;
    m.debug_holder->value("debug_quest_status", status_text(),
                          properties::make_property_value_updater<const std::string&>(
                              [this](const std::string& text) { set_status_text(text); }));
    m.debug_holder->value("debug_enabled", enabled() ? "true" : "false",
                          properties::make_property_value_updater<bool>([this](bool flag) { set_enabled(flag); }));
}

void PropertiesBaseQuest::activate() {
    if (impl_->dispatcher) impl_->dispatcher->dispatch(impl_->activate_actions, *this);
    on_activated();
}

void PropertiesBaseQuest::select() {
    Impl& m = *impl_;
    if (m.status != quest_status_active && m.status != quest_status_debug) return;
    if (!enabled()) return;
    if (m.dispatcher) m.dispatcher->dispatch(m.select_actions, *this);
    on_selected();
    for (const auto& [name, sub] : m.sub_quests) sub->select();
}

bool PropertiesBaseQuest::try_active(const fw_game::NamedProperties& record, PropertiesBaseQuest& quest) {
    ProfileBlock block("PropertiesBaseQuest::try_active");
    const std::string* conditions = record.find("conditions");
    const std::string* base = record.find("conditions_prop_base");
    const std::string* manager_id = record.find("property_manager_id");
    if (conditions && base && manager_id && !conditions->empty()) {
        for (const std::string& name : split_semicolon_list(*conditions)) {
            std::string kind = name;
            fw_game::remove_number_suffix(kind);
            if (quest_condition(kind) == QuestCondition::other) continue;
            ConditionParameterNode& node = condition_parameter_node(*base + "/" + name, *manager_id);
            if (quest_condition_fails(kind, node)) return false;
        }
    }
    return check_conditions(record, quest);
}

bool PropertiesBaseQuest::quest_condition_fails(const std::string& kind, ConditionParameterNode& node) {
    const Impl& m = *impl_;
    const auto named_sub = [&] { return sub_quest(condition_parameter(node, "name", "")); };
    const auto sibling = [&]() -> PropertiesBaseQuest* {
        const std::string& name = condition_parameter(node, "name", "");
        return m.parent ? m.parent->sub_quest(name) : nullptr;
    };
    const auto wanted_status = [&] { return quest_status_from_string(condition_parameter(node, "quest_status", "")); };
    switch (quest_condition(kind)) {
        case QuestCondition::this_quest_enabled:
            return !enabled();
        case QuestCondition::this_quest_disabled:
            return enabled();
        case QuestCondition::sub_quest_enabled: {
            const PropertiesBaseQuest* sub = named_sub();
            return sub && !sub->enabled();
        }
        case QuestCondition::sub_quest_disabled: {
            const PropertiesBaseQuest* sub = named_sub();
            return sub && sub->enabled();
        }
        case QuestCondition::quest_enabled: {
            const PropertiesBaseQuest* other = sibling();
            return other && !other->enabled();
        }
        case QuestCondition::quest_disabled: {
            const PropertiesBaseQuest* other = sibling();
            return other && other->enabled();
        }
        case QuestCondition::this_quest_status:
            return m.status != wanted_status();
        case QuestCondition::this_quest_status_not:
            return m.status == wanted_status();
        case QuestCondition::sub_quest_status: {
            const PropertiesBaseQuest* sub = named_sub();
            const QuestStatus wanted = wanted_status();
            return sub && sub->status() != wanted;
        }
        case QuestCondition::sub_quest_status_not: {
            const PropertiesBaseQuest* sub = named_sub();
            const QuestStatus wanted = wanted_status();
            return sub && sub->status() == wanted;
        }
        case QuestCondition::other:
            break;
    }
    return false;
}

ConditionParameterNode& PropertiesBaseQuest::condition_parameter_node(const std::string& path,
                                                                     const std::string& manager_id) {
    auto [it, added] = impl_->condition_parameters.try_emplace(path);
    if (added) it->second.holder = std::make_shared<FwPropertyHolder>(path, manager_id);
    return it->second;
}

const std::string& PropertiesBaseQuest::condition_parameter(ConditionParameterNode& node, const std::string& key,
                                                            const std::string& fallback) {
    auto& values = node.record.parameters;
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(key, fallback).first;
        std::string* value = &it->second;
        node.holder->value(key, fallback,
                           properties::make_property_value_updater<const std::string&>(
                               [value](const std::string& text) { *value = text; }));
    }
    return it->second;
}

void PropertiesBaseQuest::set_enabled(bool enabled) {
    if (!state_change_allowed()) return;
    impl_->enabled = enabled;
}

void PropertiesBaseQuest::set_status(QuestStatus status) {
    if (!state_change_allowed()) return;
    Impl& m = *impl_;
    if (status != m.status) {
        m.status = status;
        on_quest_status_changed();
    }
    if (!design_mode() || !m.own_holder) return;
    properties::PropertyWndStyleHolder* styles = properties::PropertyWndStyleHolder::instance();
    if (!styles) return;
    std::int32_t color = 0x000000;
    bool done = false;
    if (m.status == quest_status_active) {
        color = 0xFF0000;
    } else if (m.status == quest_status_done) {
        color = 0x00BE00;
        done = true;
    }
    if (!enabled()) color = 0x5A5A5A;
    const std::string node = m.own_holder->path();
    styles->set_style(node, properties::PropertyWndStyle("", color, false, false, done, false, 0, true));
    property_wnd().refresh(node);
}

}  // namespace kolta::fw::properties_quests
