#include "fw_game/lw_engine/actions/items_by_name_group_manager.h"

#include "fw_game/logic/action_dispatcher.h"
#include "fw_game/lw_engine/actions/condition_queries.h"
#include "fw_game/lw_engine/actions/debug_flags.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/custom_actions.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/lw_engine/game/saved_blocks.h"
#include "fw_game/lw_engine/objects/core/renderable_scene_object.h"
#include "fw_game/lw_engine/objects/renderables/scene_object_prop_holders.h"
#include "fw_game/lw_engine/objects/tasks/takeable_scene_objects.h"
#include "fw_game/lw_engine/scenes/brevinor_scene.h"
#include "kolta/io/array_io.h"
#include "kolta/io/stream.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/value_updater.h"

namespace kolta::fw_game::lw_engine {

namespace {

std::string on_group_complete_key(const std::string& scene, const std::string& group) {
    return scene_stored_actions_key(scene) + "/on_group_complete/" + group;
}

int32_t need_objects(const std::string& scene, const std::string& group) {
    auto holder = make_scene_holder(scene_collect_by_name_key(scene) + "/" + group, scene);
    return holder ? holder->int_value("need_objects", 0) : 0;
}

}  // namespace

ItemsByNameGroupManagerSceneObject::ItemsByNameGroupManagerSceneObject() = default;
ItemsByNameGroupManagerSceneObject::~ItemsByNameGroupManagerSceneObject() = default;

void ItemsByNameGroupManagerSceneObject::save(io::OStream& s) const {
    s << uint32_t(0);
    write_name_set(s, enabled_groups_);
    s << uint32_t(taken_counts_.size());
    for (const auto& [group, count] : taken_counts_) {
        io::write_string(s, group);
        s << count;
    }
    write_name_set(s, completed_groups_);
}

void ItemsByNameGroupManagerSceneObject::load(io::IStream& s) {
    enabled_groups_.clear();
    taken_counts_.clear();
    completed_groups_.clear();
    counted_ = false;
    if (!read_block_version(s, 0)) return;
    read_name_set(s, enabled_groups_);
    uint32_t count = 0;
    // Each entry is at least an empty name and its count.
    if (!io::read_array_count(s, count, 8)) return;
    for (uint32_t i = 0; i < count && s.ok(); ++i) {
        std::string group;
        int32_t taken = 0;
        io::read_string(s, group);
        s >> taken;
        if (s.ok()) taken_counts_[group] = taken;
    }
    if (s.ok()) read_name_set(s, completed_groups_);
}

void ItemsByNameGroupManagerSceneObject::update(float) {
    if (counted_) return;
    counted_ = true;
    recount();
}

void ItemsByNameGroupManagerSceneObject::activate() {
    counted_ = false;
    subscriptions_.reset();
    logic::ActionDispatcher* dispatcher = scene_dispatcher(*this);
    if (!dispatcher) return;
    subscriptions_ = std::make_unique<logic::ActionSubscriptions>(*dispatcher);
    auto handler = [this](const logic::BaseAction& action) { handle_action(action); };
    subscriptions_->subscribe(custom_action_action(), handler);
    subscriptions_->subscribe(take_object_by_name_action(), handler);
}

void ItemsByNameGroupManagerSceneObject::deactivate() {
    totals_.clear();
    counted_ = false;
    group_actions_.clear();
    subscriptions_.reset();
}

void ItemsByNameGroupManagerSceneObject::on_detached() { deactivate(); }

bool ItemsByNameGroupManagerSceneObject::is_group_complete(const std::string& group) const {
    const auto total = totals_.find(group);
    const auto taken = taken_counts_.find(group);
    if (taken == taken_counts_.end()) return false;
    return total == totals_.end() || total->second <= taken->second;
}

bool ItemsByNameGroupManagerSceneObject::knows_group(const std::string& group) const {
    return totals_.count(group) != 0 || taken_counts_.count(group) != 0 || enabled_groups_.count(group) != 0;
}

int32_t ItemsByNameGroupManagerSceneObject::total(const std::string& group) const {
    const auto found = totals_.find(group);
    return found == totals_.end() ? 0 : found->second;
}

int32_t ItemsByNameGroupManagerSceneObject::taken_count(const std::string& group) const {
    const auto found = taken_counts_.find(group);
    return found == taken_counts_.end() ? 0 : found->second;
}

BrevinorScene* ItemsByNameGroupManagerSceneObject::own_scene() const { return dynamic_cast<BrevinorScene*>(scene()); }

void ItemsByNameGroupManagerSceneObject::handle_action(const logic::BaseAction& action) {
    if (action.type == take_object_by_name_action()) {
        const auto& taken = static_cast<const ObjectAction&>(action);
        if (const auto* item = dynamic_cast<const ItemByNameSceneObject*>(taken.object.get()))
            on_item_taken(item->group());
        return;
    }
    if (action.type != custom_action_action()) return;
    const NamedProperties& block = static_cast<const CustomAction&>(action).block;
    if (block.name == "enable_group") {
        std::string name;
        if (block.get_string("name", name)) enabled_groups_.insert(name);
    } else if (block.name == "item_by_name_change_group") {
        std::string items, group;
        if (block.get_string("items", items) && block.get_string("group_name", group)) change_group(items, group);
    }
}

void ItemsByNameGroupManagerSceneObject::on_item_taken(const std::string& group) {
    ++taken_counts_[group];
    if (!is_group_complete(group) || completed_groups_.count(group)) return;
    kolta::channels::information().stream() << "Item group " << group << " complete after " << taken_counts_[group]
                                             << " finds\n";
    run_group_actions(group);
    completed_groups_.insert(group);
}

void ItemsByNameGroupManagerSceneObject::change_group(const std::string& items, const std::string& group) {
    BrevinorScene* own = own_scene();
    if (!own) return;
    bool changed = false;
    for (const std::string& name : kolta::split_semicolon_list(items)) {
        for (const auto& object : own->objects()) {
            auto* item = dynamic_cast<ItemByNameSceneObject*>(object.get());
            if (!item || item->name() != name) continue;
            item->set_group(group);
            changed = true;
            break;
        }
    }
    if (changed) recount();
}

void ItemsByNameGroupManagerSceneObject::recount() {
    totals_.clear();
    BrevinorScene* own = own_scene();
    if (!own) return;
    for (const auto& object : own->objects())
        if (const auto* item = dynamic_cast<const ItemByNameSceneObject*>(object.get())) ++totals_[item->group()];
    const bool whole = is_collect_whole_group();
    for (auto& [group, total] : totals_) {
        const int32_t need = need_objects(own->name(), group);
        if (whole || need <= 0) {
            // The whole group counts, so the finds made before a load are added back.
            const auto taken = taken_counts_.find(group);
            if (taken != taken_counts_.end()) total += taken->second;
        } else {
            total = need;
        }
    }
    group_actions_.clear();
    for (const auto& entry : totals_) load_group_actions(entry.first);
    if (is_design_mode()) warn_about_multi_items(*own, own->name());
}

void ItemsByNameGroupManagerSceneObject::warn_about_multi_items(BrevinorScene& scene, const std::string& manager) {
    for (const auto& object : scene.objects()) {
        const auto* multi = dynamic_cast<const MultiItemByNameSceneObject*>(object.get());
        if (!multi) continue;
        if (need_objects(manager, multi->group()) != 0)
            show_design_message("Warning", "Multi item group must be whole collected.\nMulti item name - " +
                                               multi->name() + "\nGroup name - " + multi->group());
        for (size_t i = 0; i < multi->parts_count(); ++i) {
            const auto* part = dynamic_cast<const ItemByNameSceneObject*>(multi->part(i).lock().get());
            if (!part || !is_group_enabled(part->group())) continue;
            show_design_message("Warning", "Nested multi item object group can't be enabled.\nNested Object name - " +
                                               part->name() + "\nNested Object group - " + part->group() +
                                               "\nOwner multi item name - " + multi->name());
        }
    }
}

void ItemsByNameGroupManagerSceneObject::load_group_actions(const std::string& group) {
    BrevinorScene* own = own_scene();
    if (!own) return;
    auto prop = std::make_shared<ActionsProp>();
    prop->holder = make_scene_holder(on_group_complete_key(own->name(), group), own->name());
    if (prop->holder) {
        const std::string path = prop->holder->path(), manager = own->name();
        ActionList* target = &prop->actions;
        prop->holder->value("actions", "",
                            properties::make_property_value_updater<const std::string&>(
                                [target, path, manager](const std::string& ids) {
                                    *target = enum_actions(ids, path, manager);
                                }));
    }
    group_actions_[group] = std::move(prop);
}

void ItemsByNameGroupManagerSceneObject::run_group_actions(const std::string& group) {
    BrevinorScene* own = own_scene();
    const auto found = group_actions_.find(group);
    if (!own || found == group_actions_.end()) return;
    // A copy: the actions may change the group's configuration and so the list.
    const ActionList actions = found->second->actions;
    dispatch_custom_actions(actions, *own);
}

void install_group_condition_queries() {
    ConditionQueries& q = condition_queries();
    q.group_collected = [](BrevinorScene& scene, const std::string& group) -> std::optional<bool> {
        const auto& manager = scene.items_by_name_group_manager();
        if (!manager) return std::nullopt;
        return manager->is_group_complete(group);
    };
    q.group_complete = q.group_collected;
    q.group_collected_count = [](BrevinorScene& scene, const std::string& group) -> std::optional<int> {
        const auto& manager = scene.items_by_name_group_manager();
        if (!manager || !manager->knows_group(group)) return std::nullopt;
        return manager->taken_count(group);
    };
    q.group_remaining = [](BrevinorScene& scene, const std::string& group) -> std::optional<int> {
        const auto& manager = scene.items_by_name_group_manager();
        if (!manager) return std::nullopt;
        if (!manager->is_group_enabled(group) || manager->is_group_complete(group)) return 0;
        return manager->total(group) - manager->taken_count(group);
    };
}

}  // namespace kolta::fw_game::lw_engine
